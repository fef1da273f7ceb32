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

// What a night plays under its scenes: its music bed (at the table's
// volume), the static that starts with it at `noiseVolume` (0: the night has
// none), and the door or closet that announces the monster (`arrival`), whose
// sound file is made to stand clear over the bed wherever in the loop it falls.
struct NightMix {
    int bed;
    int noiseVolume;
    int arrival;
};

inline constexpr NightMix kNightMixes[] = {
    {kBgmNight1, 0, kDoorClose},  // 1
    {kBgmNight1, 0, kDoorClose},  // 2
    {kBgmNight2, 0, kWood},       // 3
    {kBgmNight2, 5, kWood},       // 4: a faint static from the start
    {kBgmNight2, 5, kWood},       // 5: the same
};

// The mix of night `night` (1 to 5).
constexpr const NightMix& NightMixOf(int night) {
    return kNightMixes[night - 1];
}

}  // namespace stories::sound
