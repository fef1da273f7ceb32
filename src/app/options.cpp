// The game's command line.
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "app/settings.h"
#include "kit/window.h"

namespace app {

namespace {

// A whole number from 1 to the kit's largest window multiple, nothing else.
bool ParseScale(std::string_view text, int* scale) {
    // At most three digits, so the value cannot overflow before the range check; signs and spaces
    // are rejected, and "007" reads as 7.
    if (text.empty() || text.size() > 3)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    // Zero is rejected here, as is anything above the kit's limit.
    if (value < 1 || value > kit::kMaxWindowScale)
        return false;
    *scale = value;
    return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
    // Options are built in a local copy, so a failing command line leaves *options untouched; it
    // is copied out only once every argument has been read.
    Options parsed;
    for (int i = 1; i < argc; ++i) {
        // A null entry is read as an empty argument, which ends as an unknown option "".
        const std::string_view arg = argv[i] ? argv[i] : "";
        // An option's value: after "=", or the next argument.
        const auto value = [&](std::string_view name, std::string_view* out) {
            // A bare name takes the next argument and advances i past it, so the loop does not
            // read that value as an option: "--lang en" and "--lang=en" both give "en". "--lang="
            // gives an empty value, which the checks below reject.
            if (arg == name) {
                if (i + 1 >= argc || !argv[i + 1]) {
                    *error = std::string(name) + " needs a value";
                    return false;
                }
                *out = argv[++i];
            } else {
                *out = arg.substr(name.size() + 1);
            }
            return true;
        };
        // The name must match exactly or be followed by '=', so "--language" is not taken for
        // "--lang" and is reported as an unknown option.
        const auto named = [&](std::string_view name) {
            return arg == name ||
                   (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
        };
        std::string_view text;
        // Each option overwrites its field, so when one is repeated the last one wins:
        // "--scale-mode fit --scale-mode integer" ends as integer.
        if (arg == "--fullscreen") {
            parsed.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (named("--window-scale")) {
            if (!value("--window-scale", &text))
                return false;
            if (!ParseScale(text, &parsed.windowScale)) {
                *error = "--window-scale takes a whole number from 1 to " +
                         std::to_string(kit::kMaxWindowScale) + ", not \"" + std::string(text) +
                         "\"";
                return false;
            }
        } else if (named("--scale-mode")) {
            if (!value("--scale-mode", &text))
                return false;
            // "integer" maps to the kit's whole-multiples mode; any other spelling, including
            // different letter case, is an error.
            if (text == "fit") {
                parsed.scaleMode = kit::ScaleMode::kFit;
            } else if (text == "integer") {
                parsed.scaleMode = kit::ScaleMode::kWholeMultiples;
            } else {
                *error = "--scale-mode takes fit or integer, not \"" + std::string(text) + "\"";
                return false;
            }
        } else if (named("--lang")) {
            if (!value("--lang", &text))
                return false;
            // The same check the settings file uses, so the command line and the file accept the
            // same two languages.
            if (!IsGameLanguage(text)) {
                *error = "--lang takes ja or en, not \"" + std::string(text) + "\"";
                return false;
            }
            // The text may view argv's storage, so it is copied into the owned string.
            parsed.language = std::string(text);
        } else {
            *error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    *options = parsed;
    return true;
}

// The scale limit comes from the same kit constant ParseScale checks, so the help text matches
// what is accepted.
std::string Usage() {
    return "usage: mirelune [--window-scale N] [--fullscreen] [--scale-mode fit|integer]\n"
           "                [--lang ja|en]\n"
           "\n"
           "  --window-scale N  open the window at N times 800 x 480 (1 to " +
           std::to_string(kit::kMaxWindowScale) +
           "; the largest\n"
           "                    multiple that fits the desktop if N does not)\n"
           "  --fullscreen      start in fullscreen; Alt+Enter or F11 switches while playing\n"
           "  --scale-mode fit  fill the window, keeping the picture's shape and its pixels\n"
           "                    crisp (the default)\n"
           "  --scale-mode integer\n"
           "                    only whole multiples of 800 x 480, pixel for pixel\n"
           "  --lang ja|en      the game's language for this run (else the settings, then\n"
           "                    the locale: English when it asks for English)\n"
           "  --help            show this text\n"
           "\n"
           "The game runs in the current folder: it reads data/ there and keeps save.dat there.\n";
}

// The window scale is always set (1 unless given), while fullscreen and scale mode reach the kit
// only when the command line named them; the language is not handed over here.
void ApplyOptions(const Options& options) {
    kit::SetWindowScale(options.windowScale);
    if (options.fullscreen)
        kit::SetFullscreen(*options.fullscreen);
    if (options.scaleMode)
        kit::SetScaleMode(*options.scaleMode);
}

}  // namespace app
