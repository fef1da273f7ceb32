/*
 * Each event here acts in its update by handing its stored arguments to the matching method of the
 * current stage, and does nothing when the context has no stage. Every visible effect therefore
 * comes from the stage's methods, including how a key that holds no monster is treated.
 */
#include "events/character_events.h"

#include "events/game_context.h"
#include "stage/stage.h"

namespace ev {

void MoveHeroine::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->moveHeroine(x_, z_);
}

void SetHeroineState::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setHeroineState(state_);
}

void SetHeroineDirection::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setHeroineDirection(direction_);
}

void SetPutOffFlag::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setPutOffFlag(flag_);
}

// Monster events pass their key through unchanged.
void MoveEnemy::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->moveEnemy(key_, x_, z_);
}

void SetEnemyDirection::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setEnemyDirection(key_, direction_);
}

void SetEnemyDrawFlag::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setEnemyDrawFlag(key_, flag_);
}

void SetEnemySpeed::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setEnemySpeed(key_, speed_);
}

void SetEnemyState::update(events::GameContext& screen) {
    if (screen.stage)
        screen.stage->setEnemyState(key_, state_);
}

}  // namespace ev
