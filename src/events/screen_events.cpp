/*
 * Each event writes a fade target, mosaic level or picture index into the stage or the screen in
 * its one update.
 */
#include "events/screen_events.h"

#include "events/game_context.h"
#include "stage/stage.h"

namespace ev {

void ChangeStageBright::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->startWholeFade({r_, g_, b_}, frames_);
}

void ChangeBright::update(events::GameContext& screen) {
    screen.startFade({r_, g_, b_}, frames_);
}

void SetMosaic::update(events::GameContext& screen) {
    // A level outside 0 to 3 leaves the current level unchanged; it is not clamped.
    if (level_ >= 0 && level_ <= 3)
        screen.mosaicLevel = static_cast<std::uint8_t>(level_);
}

void SetHeroinePicture::update(events::GameContext& screen) {
    screen.heroinePicture = index_;
}

}  // namespace ev
