#include "events/sound_events.h"

#include "assets/registries.h"

namespace ev {

void PlaySoundA::update(screens::Mirelune&) {
    assets::PlaySoundIndex(sound_);
}

void PlayMusic::update(screens::Mirelune&) {
    assets::PlaySoundIndex(sound_, true);
}

void StopMusic::update(screens::Mirelune&) {
    assets::StopSoundIndex(sound_);
}

}  // namespace ev
