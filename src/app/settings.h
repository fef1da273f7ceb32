#pragma once
// What the player sets in the settings panel, kept between runs in a small
// text file: the volumes, how the picture fills the window, fullscreen, how
// messages appear, the language and the captions.

#include <string>
#include <string_view>

#include "kit/window.h"

namespace app {

struct Settings {
    int musicVolume = 100;  // per cent
    int effectsVolume = 100;
    kit::ScaleMode scaleMode = kit::ScaleMode::kFit;
    bool fullscreen = false;
    bool fastText = false;  // messages appear whole at once
    // "ja" or "en"; empty: as the environment's locale has it (English when
    // it asks for English, else Japanese).
    std::string language;
    bool captions = false;  // a line for each sound that tells the story
    bool operator==(const Settings&) const = default;
};

// The settings in force, and as they are kept in the file (the command line
// may override some for one run without them being kept).
extern Settings settings;
extern Settings keptSettings;
// Where the kept settings are written when the player changes one; empty:
// nowhere (the headless player and the tests).
extern std::string settingsPath;

// mirelune/settings.ini in the user's settings folder ($XDG_CONFIG_HOME, else
// ~/.config: kit::UserSettingsFolder); empty when there is none.
std::string DefaultSettingsPath();

// The file's text for `s`, and `s` read back from a text: lines "key = value";
// what is missing, unknown or malformed keeps its default.
std::string FormatSettings(const Settings& s);
Settings ParseSettings(std::string_view text);

// Reads the file at `path`: a missing, unreadable, oversized or damaged file
// gives the defaults for what it cannot tell. Never fails.
Settings ReadSettings(const std::string& path);
// Writes the file at once: a new file beside it, flushed to the disk and put
// in its place, so a crash leaves the old file or the new one, never half of
// one. Makes the folder if needed. False when it could not.
bool WriteSettings(const std::string& path, const Settings& s);

// Starts from the player's file at `path` (kept and in force) and makes it
// the file later changes go to.
void LoadSettings(const std::string& path);
// Whether the game can be shown in `language`: "ja" (its own) or "en".
bool IsGameLanguage(std::string_view language);
// The language the game shows: `chosen` when it is "ja" or "en", else the
// environment's (LC_ALL, LC_MESSAGES, LANG, the first one set) when it starts
// with "en", else Japanese.
std::string ResolveLanguage(const std::string& chosen);
// Makes the settings in force: the volumes, the window and the language.
// (The talk window reads `fastText` from `settings` as it types.)
void ApplySettings(const Settings& s);
// Keeps one setting the player changed: in force, in the kept set, and in the
// file when there is one. `change` edits a Settings in place.
template <typename Change>
void ChangeSetting(Change change) {
    change(settings);
    change(keptSettings);
    ApplySettings(settings);
    if (!settingsPath.empty())
        WriteSettings(settingsPath, keptSettings);
}
// Fullscreen on or off as the player's setting, whether chosen in the panel
// or with Alt+Enter or F11: shown, kept and in force alike.
void KeepFullscreen(bool on);

}  // namespace app
