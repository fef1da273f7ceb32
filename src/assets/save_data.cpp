// The game flags and their binary mirror save.dat.
#include "assets/save_data.h"

#include <string>

#include "kit/file_write.h"
#include "kit/player_folder.h"
#include "kit/text_file.h"

namespace assets {

std::map<std::int32_t, std::uint8_t> gameFlags;

namespace {

// In the player's folder.
const char* const kSaveName = "save.dat";

// The story writes five flags; a count far beyond that comes from a damaged
// file and is not worth reading on.
constexpr std::int64_t kMaxEntries = 1 << 16;

constexpr std::size_t kMaxBytes = 4 + 5 * kMaxEntries;

std::int32_t ReadInt32(const std::string& bytes, std::size_t at) {
    std::uint32_t raw = 0;
    for (int k = 3; k >= 0; --k)
        raw = (raw << 8) | static_cast<std::uint8_t>(bytes[at + k]);
    return static_cast<std::int32_t>(raw);
}

void AppendInt32(std::string& out, std::int32_t value) {
    const auto raw = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(raw >> shift));
}

}  // namespace

void LoadGameFlags() {
    gameFlags.clear();
    // A file longer than the most entries worth reading was not written by the
    // game; it reads as no file, as does a pipe or a device in its place.
    std::string bytes;
    if (!kit::ReadRegularFile(kit::PlayerFile(kSaveName), kMaxBytes, &bytes) || bytes.size() < 4)
        return;
    const std::int32_t count = ReadInt32(bytes, 0);
    // A negative count reads as no entries; a huge one stops at the end of
    // the file or at the limit, whichever comes first.
    for (std::int64_t i = 0; i < count && i < kMaxEntries; ++i) {
        const std::size_t at = 4 + static_cast<std::size_t>(i) * 5;
        if (bytes.size() < at + 5)
            break;
        gameFlags[ReadInt32(bytes, at)] = static_cast<std::uint8_t>(bytes[at + 4]);
    }
}

void SaveGameFlags() {
    std::string bytes;
    AppendInt32(bytes, static_cast<std::int32_t>(gameFlags.size()));
    for (const auto& [key, value] : gameFlags) {
        AppendInt32(bytes, key);
        bytes.push_back(static_cast<char>(value));
    }
    // Written beside the old file and swapped in only when whole, so a crash or
    // a full disk never costs the player the previous save; a failed save
    // leaves the game running with its flags.
    kit::ReplaceFile(kit::PlayerFile(kSaveName), bytes);
}

bool IsGameFlagSet(std::int32_t key) {
    const auto found = gameFlags.find(key);
    return found != gameFlags.end() && found->second != 0;
}

}  // namespace assets
