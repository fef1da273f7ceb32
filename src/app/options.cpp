// The game's command line.
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "kit/window.h"

namespace app {

namespace {

// A whole number from 1 to the kit's largest window multiple, nothing else.
bool ParseScale(std::string_view text, int* scale) {
    if (text.empty() || text.size() > 3)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kit::kMaxWindowScale)
        return false;
    *scale = value;
    return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
    Options parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "--fullscreen") {
            parsed.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--window-scale" || arg.starts_with("--window-scale=")) {
            std::string_view value;
            if (arg == "--window-scale") {
                if (i + 1 >= argc || !argv[i + 1]) {
                    *error = "--window-scale needs a number";
                    return false;
                }
                value = argv[++i];
            } else {
                value = arg.substr(std::string_view("--window-scale=").size());
            }
            if (!ParseScale(value, &parsed.windowScale)) {
                *error = "--window-scale takes a whole number from 1 to " +
                         std::to_string(kit::kMaxWindowScale) + ", not \"" + std::string(value) +
                         "\"";
                return false;
            }
        } else {
            *error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    *options = parsed;
    return true;
}

std::string Usage() {
    return "usage: mirelune [--window-scale N] [--fullscreen]\n"
           "\n"
           "  --window-scale N  open the window at N times 800 x 480 (1 to " +
           std::to_string(kit::kMaxWindowScale) +
           "; the largest\n"
           "                    multiple that fits the desktop if N does not)\n"
           "  --fullscreen      start in fullscreen; Alt+Enter or F11 switches while playing\n"
           "  --help            show this text\n"
           "\n"
           "The game runs in the current folder: it reads data/ there and keeps save.dat there.\n";
}

void ApplyOptions(const Options& options) {
    kit::SetWindowScale(options.windowScale);
    kit::SetFullscreen(options.fullscreen);
}

}  // namespace app
