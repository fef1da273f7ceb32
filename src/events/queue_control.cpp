#include "events/queue_control.h"

#include "screens/mirelune.h"

namespace ev {

void ClearEvents::update(screens::Mirelune& screen) {
    for (auto& event : screen.events.active())
        event->cancelled = true;
}

}  // namespace ev
