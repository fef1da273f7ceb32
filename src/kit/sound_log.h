#pragma once
// What the game asked of the mixer and when (kit clock, ms), for tools that
// replay it offline through the decoded samples and hear the mix exactly as it
// was meant, whatever the real clock did.

#include <vector>

namespace kit {

// A play names the mixer channel it took and the sound's volume then; a halt
// stops one channel; a volume applies to every play of the sound from then on.
struct SoundCall {
    enum class What { Play, PlayLoop, Halt, Volume };
    int ms = 0;
    What what = What::Play;
    int handle = -1;
    int channel = -1;
    int volume = 0;  // the mixer's 0..128
};

// Starts (or, with nullptr, stops) appending every call to `log`.
void RecordSoundCalls(std::vector<SoundCall>* log);

}  // namespace kit
