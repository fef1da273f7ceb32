// The game flags and their binary mirror save.dat.
#include "assets/save_data.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace assets {

std::map<std::int32_t, std::uint8_t> gameFlags;

namespace {

const char* const kSavePath = "save.dat";
const char* const kSaveTempPath = "save.dat.tmp";

// The story writes five flags; a count far beyond that comes from a damaged
// file and is not worth reading on.
constexpr std::int64_t kMaxEntries = 1 << 16;

bool ReadInt32(std::FILE* file, std::int32_t* value) {
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4)
        return false;
    const std::uint32_t raw = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                              (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    *value = static_cast<std::int32_t>(raw);
    return true;
}

void AppendInt32(std::string& out, std::int32_t value) {
    const auto raw = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(raw >> shift));
}

}  // namespace

void LoadGameFlags() {
    gameFlags.clear();
    std::FILE* file = std::fopen(kSavePath, "rb");
    if (!file)
        return;
    std::int32_t count = 0;
    if (ReadInt32(file, &count)) {
        // A negative count reads as no entries; a huge one stops at the end of
        // the file or at the limit, whichever comes first.
        for (std::int64_t i = 0; i < count && i < kMaxEntries; ++i) {
            std::int32_t key = 0;
            unsigned char value = 0;
            if (!ReadInt32(file, &key) || std::fread(&value, 1, 1, file) != 1)
                break;
            gameFlags[key] = value;
        }
    }
    std::fclose(file);
}

void SaveGameFlags() {
    std::string bytes;
    AppendInt32(bytes, static_cast<std::int32_t>(gameFlags.size()));
    for (const auto& [key, value] : gameFlags) {
        AppendInt32(bytes, key);
        bytes.push_back(static_cast<char>(value));
    }
    // Write beside the old file and swap it in only when the new one is whole,
    // so a full disk or a crash never costs the player the previous save.
    std::FILE* file = std::fopen(kSaveTempPath, "wb");
    if (!file)
        return;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed || std::rename(kSaveTempPath, kSavePath) != 0) {
        std::remove(kSaveTempPath);
    }
}

bool IsGameFlagSet(std::int32_t key) {
    const auto found = gameFlags.find(key);
    return found != gameFlags.end() && found->second != 0;
}

}  // namespace assets
