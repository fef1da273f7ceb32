#pragma once
// Helpers shared by the story, effects, day select and play tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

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

// A fresh empty folder under the system's temporary folder.
inline std::filesystem::path MakeTempFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("mirelune-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace story_test
