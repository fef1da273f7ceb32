#include "events/sound_events.h"

#include "assets/registries.h"

namespace ev {

// Script sounds never overlap themselves: every buffer of the sound stops
// before it starts again from the beginning. Other callers (clicks, the
// cut-in's sting) keep the overlapping plays of the sound's buffers.
void PlaySoundA::update(events::GameContext&) {
    assets::StopSoundIndex(sound_);
    assets::PlaySoundIndex(sound_);
}

void PlayMusic::update(events::GameContext&) {
    assets::StopSoundIndex(sound_);
    assets::PlaySoundIndex(sound_, true);
}

void StopMusic::update(events::GameContext&) {
    assets::StopSoundIndex(sound_);
}

}  // namespace ev
