#pragma once
// The game's command line: how the window opens and shows the picture.

#include <optional>
#include <string>

#include "kit/window.h"

namespace app {

// What the command line asks for; what it leaves unset the player's saved
// settings decide.
struct Options {
    int windowScale = 1;
    std::optional<bool> fullscreen;
    std::optional<kit::ScaleMode> scaleMode;
    std::optional<std::string> language;  // "ja" or "en"
    bool help = false;
};

// Reads the arguments after the program name. Returns false with a message in
// `error` for an unknown option or a bad value.
bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error);
// The help text.
std::string Usage();
// Hands the window choices to the kit; call before RunGame.
void ApplyOptions(const Options& options);

}  // namespace app
