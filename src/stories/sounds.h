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

// How a night mixes its sounds. Each night plays its music bed at its own
// volume (0..255) and the static under it at `noiseVolume` (0: the night has
// none), so the five nights sound apart although they share two beds; the
// door or closet that announces the monster (`arrival`, at its table volume)
// stands clear over the bed wherever in the loop it falls.
struct NightMix {
    int bed;
    int bedVolume;
    int noiseVolume;
    int arrival;
};

inline constexpr NightMix kNightMixes[] = {
    // 1: hushed; the knocking and the door carry the night.
    {kBgmNight1, 36, 0, kDoorClose},
    // 2: the same wind, nearer and fuller.
    {kBgmNight1, 60, 0, kDoorClose},
    // 3: the deep bed held low, so the thing's eating carries.
    {kBgmNight2, 48, 0, kWood},
    // 4: the bed all but gone under a faint static; the alarms ring over it.
    {kBgmNight2, 16, 5, kWood},
    // 5: the static risen through the bed.
    {kBgmNight2, 32, 14, kWood},
};

// The mix of night `night` (1 to 5).
constexpr const NightMix& NightMixOf(int night) {
    return kNightMixes[night - 1];
}

}  // namespace stories::sound
