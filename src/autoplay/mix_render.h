#pragma once
// The game's sound mix rendered offline: the sound calls the kit recorded are
// replayed through the samples the mixer decoded, on the kit's clock, so the
// mix is heard as the game meant it however fast or slow the frames ran.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/sound.h"
#include "kit/sound_log.h"

namespace autoplay {

struct RenderedMix {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;
    int rate = 0;
    long clipped = 0;  // samples whose sum ran past 16 bits and were held at the limit
};

// Mixes every play of `calls` from its start until its halt, the end of a
// one-shot or `endMs`, at the sound's volume at each moment (sample * volume
// / 128, truncated, as the mixer scales), summed over the mixer channels.
RenderedMix RenderMix(const std::vector<kit::SoundCall>& calls, int endMs);

// The calls that concern one sound: its plays and volume changes, and every
// halt of a mixer channel it played on. Rendered alone they give that sound's
// own track of the mix.
std::vector<kit::SoundCall> CallsOfSound(const std::vector<kit::SoundCall>& calls, int handle);

// Writes 16-bit PCM WAV. Returns false when the file cannot be written, with
// the reason in `why` when given.
bool WriteWav(const std::string& path, const RenderedMix& mix, std::string* why = nullptr);

}  // namespace autoplay
