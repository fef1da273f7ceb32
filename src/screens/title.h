#pragma once
// The first screen: the title picture, the start, continue and quit buttons,
// and below them a smaller one that opens the settings panel.

#include <string>

#include "app/game_state.h"
#include "assets/image_ref.h"

namespace screens {

class Title : public app::GameState {
  public:
    Title();
    ~Title() override;
    Title(const Title&) = delete;
    Title& operator=(const Title&) = delete;

    void draw() override;
    void update() override;

    // Frames left before the program ends after the quit click; -1 or 0: none.
    int quitCountdown() const { return quitCountdown_; }

  private:
    struct Button {
        assets::ImageRef off;
        assets::ImageRef on;
        int left, top, right, bottom;  // pointer area, bounds included
        bool underPointer() const;
    };

    // Begins day 1 in the in-game screen.
    void startNewGame();
    // Opens the day select screen.
    void openDaySelect();
    void openSettings();
    void startQuitCountdown();
    // The pictures, in the game's language.
    void loadPictures();
    void releasePictures();

    assets::ImageRef title_;
    Button start_;
    Button continue_;
    Button quit_;
    Button settings_;
    int quitCountdown_ = -1;
    std::string language_;
};

}  // namespace screens
