#pragma once
// Captions for the sounds that tell the story, for players who cannot hear
// them: which sound gets which line (written in Japanese; a translation
// catalogue gives it in the player's language).

namespace assets {

struct Caption {
    int sound;         // index in the sound table
    const char* text;  // the line shown while it plays
};

// The captioned sounds, in the sound table's order.
const Caption* FindCaption(int sound);
// Every caption, for checks.
const Caption* CaptionsBegin();
const Caption* CaptionsEnd();

}  // namespace assets
