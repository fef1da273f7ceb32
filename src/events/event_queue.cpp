#include "events/event.h"

namespace events {

void EventQueue::push(std::unique_ptr<Event> event) {
    if (event)
        pending_.push_back(std::move(event));
}

void EventQueue::pushAll(EventList list) {
    for (auto& event : list)
        push(std::move(event));
}

void EventQueue::run(GameContext& screen) {
    // Start what may start. Events pushed by the updates below wait for the next step.
    while (!pending_.empty()) {
        if (!active_.empty() && !active_.back()->canStartNext())
            break;
        active_.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
    for (auto it = active_.begin(); it != active_.end();) {
        (*it)->update(screen);
        if ((*it)->isFinished()) {
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventQueue::drawAll(GameContext& screen) {
    for (auto& event : active_)
        event->draw(screen);
}

}  // namespace events
