#pragma once
// Helpers shared by the story, effects, day select and play tests.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "assets/registries.h"
#include "kit/kit.h"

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
    for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(128));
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
    auto place = [&](const std::string& piece) {
        if (piece.empty()) return;
        const int w = kit::TextWidth(piece.c_str(), static_cast<int>(piece.size()), font);
        *widest = std::max(*widest, w);
        if (x + w > kTextWidth) {
            ++lines;
            x = 0;
        }
        x += w;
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

// Inside a line, a question or exclamation mark is followed by a full-width
// space (U+3000), not a half-width one and not straight by the next word. At
// the end of a line, before a line break, a closing bracket or another mark,
// nothing is needed.
inline void ExpectFullWidthSpaceAfterMarks(const std::vector<const char*>& lines) {
    const std::string question = "？";
    const std::string exclaim = "！";
    const std::vector<std::string> allowed = {"　", question, exclaim, "$<",
                                              "」", "』", "）", "]", "〕"};
    for (const char* line : lines) {
        const std::string text = line;
        for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
            if (text.compare(at, 3, question) != 0 && text.compare(at, 3, exclaim) != 0) continue;
            const std::size_t next = at + 3;
            if (next == text.size()) continue;
            const bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) {
                return text.compare(next, a.size(), a) == 0;
            });
            EXPECT_TRUE(ok) << "mark at byte " << at << " not followed by a full-width space: "
                            << line;
        }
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

}  // namespace story_test
