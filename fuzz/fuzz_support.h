#pragma once
// Shared set-up of the fuzz harnesses: a headless game started once in a
// private working folder that sees the built game data, and helpers that put
// the fuzzer's bytes where the game's loaders look for them.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_state.h"
#include "kit/kit.h"
#include "program/application.h"

namespace fuzzing {

namespace fs = std::filesystem;

// A fresh working folder holding links to the game's data folders, so a
// harness may replace single files (data/info/setup.txt, save.dat) without
// touching the build.
inline void EnterWorkingFolder() {
    char pattern[] = "/tmp/mirelune-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        std::abort();
    const fs::path folder(made);
    const fs::path data(MIRELUNE_GAME_DIR "/data");
    fs::create_directories(folder / "data" / "info");
    for (const char* part : {"images", "stages", "sounds"}) {
        std::error_code ignored;
        fs::create_directory_symlink(data / part, folder / "data" / part, ignored);
    }
    fs::current_path(folder);
}

// Starts the whole game headless (fonts, shared pictures, sounds, title screen).
inline void StartGame() {
    EnterWorkingFolder();
    kit::testing::EnableHeadless();
    if (app::StartUp() != 0)
        std::abort();
    std::atexit(app::ShutDown);
}

// Starts only the kit, for harnesses that need pictures or sounds but no game.
inline void StartKit() {
    EnterWorkingFolder();
    kit::testing::EnableHeadless();
    if (kit::Init() != 0)
        std::abort();
    std::atexit(kit::End);
}

inline void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// Takes little-endian integers off the front of the input, 0 once it runs out.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::int32_t int32() {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= std::uint32_t(byte()) << (8 * k);
        return static_cast<std::int32_t>(v);
    }
    std::uint8_t byte() {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace fuzzing
