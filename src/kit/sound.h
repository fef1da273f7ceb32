#pragma once
// Sounds. Without an audio device every call still succeeds and stays silent.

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
inline constexpr int kPlayOnce = 0;
inline constexpr int kPlayLoop = 1;
// Plays from the start, in the background.
void PlaySound(int handle, int mode);
void StopSound(int handle);
bool IsSoundPlaying(int handle);
// How many of the sound's playback buffers are playing now (0 when silent).
int PlayingBuffers(int handle);
bool HasAudioDevice();
// The samples the mixer plays for the sound, as it decoded and converted them
// (16-bit, `*channels` interleaved, at `*rate` per second); empty without an
// audio device. For tests and tools that check what the player hears.
std::vector<std::int16_t> PlayedSamples(int handle, int* channels, int* rate);

}  // namespace kit
