// The player's settings and their file.
#include "app/settings.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "kit/file_write.h"
#include "kit/sound.h"
#include "kit/system.h"
#include "kit/text_file.h"
#include "lang/catalogue.h"

namespace app {

// Both start as default-constructed Settings until LoadSettings fills them from the file.
Settings settings;
Settings keptSettings;
std::string settingsPath;

namespace {

// A settings file is a few lines; anything larger is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Strips spaces, tabs and carriage returns at both ends, so files with CRLF line ends parse alike;
// an all-blank line gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Accepts one to three digits from 0 to 100 with no sign: "100" reads, while "101", "-5" and "50%"
// give nothing and the caller keeps its previous value.
std::optional<int> ReadPercent(std::string_view text) {
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 100)
        return std::nullopt;
    return value;
}

// Only the exact lowercase words count: "Yes" or "true" give nothing.
std::optional<bool> ReadYesNo(std::string_view text) {
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return std::nullopt;
}

const char* YesNo(bool on) {
    return on ? "yes" : "no";
}

}  // namespace

// An empty folder gives an empty path, which ReadSettings and WriteSettings treat as no file at
// all.
std::string DefaultSettingsPath() {
    const std::string folder = kit::UserSettingsFolder();
    if (folder.empty())
        return "";
    return (std::filesystem::path(folder) / "mirelune" / "settings.ini").string();
}

// Writes the same keys ParseSettings reads, so a written file reads back to the same Settings. The
// language line is left out when it is empty, so the file keeps deferring to the locale.
std::string FormatSettings(const Settings& s) {
    std::ostringstream out;
    out << "# Mirelune's settings, written by the game.\n"
        << "music = " << s.musicVolume << "\n"
        << "effects = " << s.effectsVolume << "\n"
        << "scale = " << (s.scaleMode == kit::ScaleMode::kFit ? "fit" : "integer") << "\n"
        << "fullscreen = " << YesNo(s.fullscreen) << "\n"
        << "fast-text = " << YesNo(s.fastText) << "\n"
        << "captions = " << YesNo(s.captions) << "\n";
    if (!s.language.empty())
        out << "language = " << s.language << "\n";
    return out.str();
}

// Each line is split at its first '=', so a value may itself hold '='. A later line for the same
// key overrides an earlier one, a final line without a newline is still read, and comment lines or
// lines without '=' are skipped.
Settings ParseSettings(std::string_view text) {
    Settings s;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // Past the newline; with no newline left, the text is used up and the loop ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (key == "music") {
            // value_or keeps the default, or an earlier line's value, when this line's value is
            // malformed.
            s.musicVolume = ReadPercent(value).value_or(s.musicVolume);
        } else if (key == "effects") {
            s.effectsVolume = ReadPercent(value).value_or(s.effectsVolume);
        } else if (key == "scale") {
            if (value == "fit")
                s.scaleMode = kit::ScaleMode::kFit;
            else if (value == "integer")
                s.scaleMode = kit::ScaleMode::kWholeMultiples;
        } else if (key == "fullscreen") {
            s.fullscreen = ReadYesNo(value).value_or(s.fullscreen);
        } else if (key == "fast-text") {
            s.fastText = ReadYesNo(value).value_or(s.fastText);
        } else if (key == "captions") {
            s.captions = ReadYesNo(value).value_or(s.captions);
        } else if (key == "language") {
            if (IsGameLanguage(value))
                s.language = std::string(value);
        }
    }
    return s;
}

Settings ReadSettings(const std::string& path) {
    std::string text;
    // The read is limited to kMaxFileBytes; an empty path or a failed read gives all the defaults.
    if (path.empty() || !kit::ReadRegularFile(path, kMaxFileBytes, &text))
        return {};
    return ParseSettings(text);
}

bool WriteSettings(const std::string& path, const Settings& s) {
    namespace fs = std::filesystem;
    if (path.empty())
        return false;
    const fs::path file(path);
    // A bare file name has an empty parent, so the current folder is used.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    // A failure to make the folder is caught in `error` and otherwise ignored; the result returned
    // is ReplaceFile's.
    fs::create_directories(folder, error);
    return kit::ReplaceFile(path, FormatSettings(s));
}

// The path is stored first, so changes made after loading are written back to this same file.
void LoadSettings(const std::string& path) {
    settingsPath = path;
    keptSettings = ReadSettings(path);
    settings = keptSettings;
    ApplySettings(settings);
}

bool IsGameLanguage(std::string_view language) {
    return language == "ja" || language == "en";
}

// The first variable that is set and non-empty decides alone: with LC_ALL unset and LANG
// "en_US.UTF-8" this gives "en", but LC_ALL "C" gives "ja" whatever LANG says.
std::string ResolveLanguage(const std::string& chosen) {
    if (IsGameLanguage(chosen))
        return chosen;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return std::string_view(value).starts_with("en") ? "en" : "ja";
    }
    return "ja";
}

void KeepFullscreen(bool on) {
    // Goes through ChangeSetting, so the choice is applied to the kit and written to the file when
    // there is one.
    ChangeSetting([on](Settings& s) { s.fullscreen = on; });
}

// Every call also sets the kit's fullscreen state from `s`. fastText and captions are not pushed
// anywhere here; they are read from the globals.
void ApplySettings(const Settings& s) {
    kit::SetGroupVolume(kit::kMusicGroup, s.musicVolume);
    kit::SetGroupVolume(kit::kEffectsGroup, s.effectsVolume);
    kit::SetScaleMode(s.scaleMode);
    kit::SetFullscreen(s.fullscreen);
    text::SetLanguage(ResolveLanguage(s.language));
}

}  // namespace app
