/*
 * Marks every running event as cancelled, this one included, so each one built to end on
 * cancellation is removed.
 */
#include "events/queue_control.h"

#include "events/game_context.h"

namespace ev {

void ClearEvents::update(events::GameContext& screen) {
    for (auto& event : screen.events.active())
        event->cancelled = true;
}

}  // namespace ev
