/*
 * Each event passes its stored arguments to the matching method of the current stage. It does
 * nothing when no stage is set. None overrides isFinished, so each is removed after its one
 * update.
 */
#include "events/object_events.h"

#include "events/game_context.h"
#include "scene/object.h"
#include "stage/stage.h"

namespace ev {

AddObject::AddObject(std::unique_ptr<scene::Object> object, int key)
    : object_(std::move(object)), key_(key) {}

// Out of line so the header needs no complete object type.
AddObject::~AddObject() = default;

void AddObject::update(events::GameContext& screen) {
    // The object is moved into the stage, which leaves object_ null; the check also skips an
    // AddObject built with no object.
    if (screen.stage && object_)
        screen.stage->putObject(key_, std::move(object_));
}

void EraseObject::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->eraseObject(key_);
}

void SetObjectPos::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setObjectPos(key_, x_, y_, z_);
}

void SetObjectSize::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setObjectSize(key_, sx_, sy_, sz_);
}

void SetObjectBase::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setObjectBase(key_, bx_, by_);
}

void ChangeObjectImage::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->changeObjectImage(key_, path_.c_str());
}

void ChangeObjectAnim::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->changeObjectAnim(key_, path_.c_str());
}

void SetObjectAnimationFlag::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setObjectAnimationFlag(key_, flag_);
}

void SetBedState::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setBedState(key_, state_);
}

}  // namespace ev
