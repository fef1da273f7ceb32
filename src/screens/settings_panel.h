#pragma once
// The settings panel: a small window over whatever screen is showing, opened
// from the title or with F2, in which the player sets the volumes, how the
// picture fills the window, fullscreen, how messages appear, the language
// and the captions of the sounds. The game
// waits while it is open. Used with the pointer (a click on a row's arrows or
// value changes it) or the keys (up and down choose a row, left and right
// change it, Enter changes it or closes).

#include <string>
#include <vector>

#include "assets/image_ref.h"

namespace screens {

class SettingsPanel {
  public:
    SettingsPanel();
    ~SettingsPanel();
    SettingsPanel(const SettingsPanel&) = delete;
    SettingsPanel& operator=(const SettingsPanel&) = delete;

    // One frame: reads the pointer and keys, changes settings. False once the
    // player has closed the panel.
    bool update();
    void draw() const;

    // The rows, top to bottom; the last one closes the panel.
    enum Row {
        kMusic,
        kEffects,
        kScale,
        kFullscreen,
        kFastText,
        kLanguage,
        kCaptions,
        kClose,
        kRowCount
    };
    // What a row's value reads now ("80%", "オン", ...).
    static std::string valueText(int row);
    // Where the parts of a row lie, for the pointer (bounds included).
    struct Area {
        int left, top, right, bottom;
        bool contains(int x, int y) const;
    };
    static Area rowArea(int row);
    static Area lessArea(int row);
    static Area moreArea(int row);

    int focus = kMusic;

  private:
    // Changes the row's value one step up (+1) or down (-1); the close row
    // closes. False when the panel is to close.
    bool change(int row, int step);

    assets::ImageRef frame_;
};

}  // namespace screens
