#pragma once
// Sounds. Without an audio device the mixer runs on SDL's silent driver, so
// sounds still load, play and last as long as they do; should even that fail,
// every call still succeeds and stays silent.

#include <cstdint>
#include <vector>

namespace kit {

// Loads a WAV or MP3 file with `buffers` playback buffers (how many plays may
// overlap). Returns a handle or -1.
int LoadSound(const char* path, int buffers);
void DeleteSound(int handle);
// Volume 0..255 (255 = full): the amplitude is the square root of the share
// of full volume, and any non-zero volume stays audible: 70 is about -6 dB,
// 3 and 4 about -19 dB.
void SetSoundVolume(int handle, int volume);
// The player's own volume for a group of sounds, 0 to 100 per cent, on top
// of each sound's volume: 100 leaves it as it is, 0 silences the group. The
// amplitude follows the square of the share, so that equal steps sound even
// (70 is about -6 dB, 50 -12 dB). Sounds are effects until put in a group.
// Before or after Init; a change reaches the plays running now.
inline constexpr int kEffectsGroup = 0;
inline constexpr int kMusicGroup = 1;
inline constexpr int kSoundGroups = 2;
void SetSoundGroup(int handle, int group);
void SetGroupVolume(int group, int percent);
int GroupVolume(int group);
inline constexpr int kPlayOnce = 0;
inline constexpr int kPlayLoop = 1;
// Plays from the start, in the background.
void PlaySound(int handle, int mode);
void StopSound(int handle);
bool IsSoundPlaying(int handle);
// Whether the sound is playing by the game's clock: started, not stopped, and
// not yet as long ago as it lasts (or looping). Unlike IsSoundPlaying, it does
// not wait on the device, so it agrees with the frames however fast they run.
bool IsSoundHeard(int handle);
// How many of the sound's playback buffers are playing now (0 when silent).
int PlayingBuffers(int handle);
// Whether the mixer is open: on the player's device or, without one, on the
// silent driver.
bool HasAudioDevice();
// The samples the mixer plays for the sound, as it decoded and converted them
// (16-bit, `*channels` interleaved, at `*rate` per second); empty without an
// audio device. For tests and tools that check what the player hears.
std::vector<std::int16_t> PlayedSamples(int handle, int* channels, int* rate);

}  // namespace kit
