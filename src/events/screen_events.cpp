#include "events/screen_events.h"

#include "screens/mirelune.h"
#include "stage/stage.h"

namespace ev {

void ChangeStageBright::update(screens::Mirelune& screen) {
    if (screen.stage)
        screen.stage->startWholeFade({r_, g_, b_}, frames_);
}

void ChangeBright::update(screens::Mirelune& screen) {
    screen.startFade({r_, g_, b_}, frames_);
}

void SetMosaic::update(screens::Mirelune& screen) {
    if (level_ >= 0 && level_ <= 3)
        screen.mosaicLevel = static_cast<std::uint8_t>(level_);
}

void SetHeroinePicture::update(screens::Mirelune& screen) {
    screen.heroinePicture = index_;
}

}  // namespace ev
