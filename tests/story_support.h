#pragma once
// Helpers shared by the story, effects, day select and play tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/registries.h"
#include "kit/kit.h"
#include "screens/mirelune.h"

namespace story_test {

// The kit, headless, started once and left running, with the fonts messages
// are written in.
inline void EnsureHeadlessKit() {
    if (!kit::IsInitialised() || !kit::testing::IsHeadless()) {
        kit::testing::EnableHeadless();
        kit::Init();
    }
    if (!assets::fontKeys.contains("normal")) {
        assets::LoadFonts();
        assets::RegisterFontKeys();
    }
}

// Writes a one-second silent 8-bit mono WAV file, long enough to still be
// playing when a test looks.
inline void WriteSilentWav(const std::filesystem::path& path) {
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = rate;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        out.put(static_cast<char>(128));
}

// The talk window leaves 500 - 50 pixels for text and shows three lines.
constexpr int kTextWidth = 450;
constexpr int kShownLines = 3;

// Lines a text takes in the talk window: text between tags is laid out as one
// piece that moves whole to the next line when it does not fit, and $<N>
// breaks the line. `widest` receives the widest piece.
inline int CountLines(const std::string& text, int font, int* widest) {
    int lines = 1;
    int x = 0;
    *widest = 0;
    std::size_t at = 0;
    auto placeRun = [&](const std::string& run) {
        const int w = kit::TextWidth(run.c_str(), static_cast<int>(run.size()), font);
        *widest = std::max(*widest, w);
        if (x + w > kTextWidth) {
            ++lines;
            x = 0;
        }
        x += w;
    };
    // As the game lays text out: a word with the spaces after it moves whole
    // to the next line (Japanese, without spaces, is one run).
    auto place = [&](const std::string& piece) {
        std::size_t start = 0;
        while (start < piece.size()) {
            std::size_t end = piece.find(' ', start);
            end = end == std::string::npos ? piece.size() : piece.find_first_not_of(' ', end);
            if (end == std::string::npos)
                end = piece.size();
            placeRun(piece.substr(start, end - start));
            start = end;
        }
    };
    while (at < text.size()) {
        const std::size_t tag = text.find("$<", at);
        if (tag == std::string::npos) {
            place(text.substr(at));
            break;
        }
        place(text.substr(at, tag - at));
        const std::size_t end = text.find('>', tag);
        if (text.compare(tag, 4, "$<N>") == 0) {
            ++lines;
            x = 0;
        }
        at = end + 1;
    }
    return lines;
}

// Every line fits the talk window: at most three shown lines, no piece wider
// than the text area. Measured with the story face at its character cell.
inline void ExpectLinesFitTalkWindow(const std::vector<const char*>& lines) {
    EnsureHeadlessKit();
    const int font = kit::CreateFont("メイリオ", 16, 5, kit::kFontAntialiased);
    ASSERT_NE(font, -1);
    // Size 16 is the character cell: a full-width character is about 11 pixels wide.
    EXPECT_NEAR(kit::TextWidth("あ", 3, font), 11, 1);
    for (const char* line : lines) {
        int widest = 0;
        EXPECT_LE(CountLines(line, font, &widest), kShownLines) << line;
        EXPECT_LE(widest, kTextWidth) << line;
    }
    kit::DeleteFont(font);
}

inline constexpr char32_t kQuestion = U'？';
inline constexpr char32_t kExclamation = U'！';
inline constexpr char32_t kEllipsis = U'…';
inline constexpr char32_t kFullWidthSpace = U'\u3000';

inline std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// The shown lines of a text: markup tags dropped, $<N> starting a new line.
inline std::vector<std::u32string> ShownLines(const std::string& text) {
    std::vector<std::u32string> lines(1);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t tag = text.find("$<", at);
        lines.back() += Decode(text.substr(at, tag == std::string::npos ? tag : tag - at));
        if (tag == std::string::npos)
            break;
        const std::size_t end = text.find('>', tag);
        if (text.compare(tag, 4, "$<N>") == 0)
            lines.emplace_back();
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The punctuation of written lines: a full-width space after ？ and ！ inside
// a shown line (another mark or a closing bracket may follow instead), no
// space at the end of a line, and the ellipsis written as pairs of "…".
// What breaks those rules in one text; empty when it follows them.
inline std::vector<std::string> PunctuationFaults(const std::string& text) {
    std::vector<std::string> faults;
    for (const std::u32string& line : ShownLines(text)) {
        if (!line.empty() && (line.back() == U' ' || line.back() == kFullWidthSpace))
            faults.push_back("space at the end of a line");
        if (line.find(U"...") != std::u32string::npos)
            faults.push_back("ellipsis written with full stops");
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char32_t c = line[i];
            if (c == kEllipsis) {
                std::size_t run = 1;
                while (i + run < line.size() && line[i + run] == kEllipsis)
                    ++run;
                if (run % 2 != 0)
                    faults.push_back("ellipsis not in pairs");
                i += run - 1;
            } else if ((c == kQuestion || c == kExclamation) && i + 1 < line.size()) {
                const char32_t next = line[i + 1];
                if (next != kQuestion && next != kExclamation && next != kFullWidthSpace &&
                    next != U'」' && next != U'）' && next != U'〕' && next != U']')
                    faults.push_back("no full-width space after ？ or ！");
            }
        }
    }
    return faults;
}

// Every line follows the punctuation rules above.
inline void ExpectSoundPunctuation(const std::vector<const char*>& lines) {
    for (const char* line : lines) {
        for (const std::string& fault : PunctuationFaults(line))
            ADD_FAILURE() << fault << ": " << line;
    }
}

// A fresh empty folder under the system's temporary folder.
inline std::filesystem::path MakeTempFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("mirelune-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A fresh empty folder that is removed again when the test is done with it,
// however the test ends.
class TempFolder {
  public:
    explicit TempFolder(const std::string& name) : path_(MakeTempFolder(name)) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Gives `folder` the built game data through a link. The game writes nothing
// but save.dat (and a new one beside it while saving) into its working folder, never into
// data/, so a folder of its own needs no copy of the data.
inline void LinkGameData(const std::filesystem::path& folder) {
    std::filesystem::create_directory_symlink(std::filesystem::path(MIRELUNE_GAME_DIR) / "data",
                                              folder / "data");
}

// An in-game screen on the headless kit, for the stages of a story.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureHeadlessKit();
        screen = std::make_unique<screens::Mirelune>();
    }
    // Gives the screen `stage` as it stands, without playing its opening.
    template <typename S>
    S* install(std::unique_ptr<S> stage) {
        S* raw = stage.get();
        screen->stage = std::move(stage);
        return raw;
    }
    // The events the queue starts next, as the screen sees them: the one
    // event, when it is a T; null otherwise.
    template <typename T>
    T* onlyPending() {
        screen->events.run(*screen);
        if (screen->events.active().size() != 1)
            return nullptr;
        return dynamic_cast<T*>(screen->events.active().front().get());
    }
    // Cancels what runs and lets the queue take it away.
    void dropActive() {
        for (auto& event : screen->events.active())
            event->cancelled = true;
        screen->events.run(*screen);
    }
    // Empties the queue, running and waiting events alike.
    void clearQueue() { screen->events = events::EventQueue(); }

    std::unique_ptr<screens::Mirelune> screen;
};

}  // namespace story_test
