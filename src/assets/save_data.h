#pragma once
// The player's progress: game flags mirrored in save.dat.

#include <cstdint>
#include <map>

namespace assets {

extern std::map<std::int32_t, std::uint8_t> gameFlags;

// Empties gameFlags and reads save.dat from the player's folder (kit/player_folder.h).
void LoadGameFlags();
// Rewrites save.dat from gameFlags without ever losing the previous file.
void SaveGameFlags();
// Present and not 0.
bool IsGameFlagSet(std::int32_t key);

}  // namespace assets
