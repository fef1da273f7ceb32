#include "events/stage_events.h"

#include "assets/save_data.h"
#include "events/game_context.h"
#include "stage/stage.h"
#include "stage/stage_factory.h"

namespace ev {

void SetStageFlag::update(events::GameContext& screen) {
    if (!screen.stage)
        return;
    auto& flags = screen.stage->stageFlags;
    if (index_ >= 0 && index_ < static_cast<int>(flags.size()))
        flags[index_] = value_;
}

void SetHideObjectIndex::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->hideObjectIndex = key_;
}

void SetFocusObjectIndex::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->focusObjectIndex = key_;
}

void SetStageBaseAdjustSpeed::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->baseAdjustSpeed = speed_;
}

void ReloadBackgroundImage::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->reloadBackground(path_.c_str());
}

void SetGameFlag::update(events::GameContext&) {
    assets::gameFlags[key_] = value_;
    assets::SaveGameFlags();
}

// A number with no stage behind it (a scene not written yet) must not leave the
// player in a dead room: the flags are already saved, so the title screen, whose
// day select offers the new day, is the way on.
void SetStage::update(events::GameContext& screen) {
    if (auto next = stage::CreateStage(number_))
        screen.setStage(std::move(next));
    else
        screen.returnToTitle();
}

void ReturnTitle::update(events::GameContext& screen) {
    screen.returnToTitle();
}

}  // namespace ev
