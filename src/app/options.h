#pragma once
// The game's command line: how the window opens.

#include <string>

namespace app {

struct Options {
    int windowScale = 1;
    bool fullscreen = false;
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
