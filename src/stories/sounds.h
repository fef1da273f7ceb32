#pragma once
// Indices into the shared sound table used by the story scripts.

namespace stories::sound {

inline constexpr int kBeFound = 2;
inline constexpr int kDoorClose = 3;
inline constexpr int kDoorOpen = 4;
inline constexpr int kDoorKnock1 = 5;
inline constexpr int kDoorKnock2 = 6;
inline constexpr int kDoorLocked = 7;
inline constexpr int kSlash = 8;
inline constexpr int kPut = 9;
inline constexpr int kSwitchOn = 10;
inline constexpr int kWood = 11;
inline constexpr int kEat = 12;
inline constexpr int kSwallow = 13;
inline constexpr int kTighten = 15;
inline constexpr int kCrush = 16;
inline constexpr int kBgmClock = 17;
inline constexpr int kBgmHeartbeat = 18;
inline constexpr int kBgmNight1 = 19;
inline constexpr int kBgmNight2 = 20;
inline constexpr int kBgmNoise = 21;
inline constexpr int kBgmBell = 22;
inline constexpr int kBgmPhone = 23;

}  // namespace stories::sound
