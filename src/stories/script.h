#pragma once
// A stage script under construction: events collected in order, then handed
// to the queue or to a choice's branch in one go, so stage code reads as the
// list of steps it is.

#include <memory>
#include <utility>
#include <vector>

#include "events/event.h"

namespace stories {

using EventList = std::vector<std::unique_ptr<events::Event>>;

class Script {
  public:
    template <typename E, typename... Args>
    Script& add(Args&&... args) {
        events_.push_back(std::make_unique<E>(std::forward<Args>(args)...));
        return *this;
    }
    Script& add(std::unique_ptr<events::Event> event) {
        events_.push_back(std::move(event));
        return *this;
    }
    Script& append(EventList more) {
        for (auto& event : more)
            events_.push_back(std::move(event));
        return *this;
    }

    // Moves every collected event to the back of the queue, in order.
    void pushTo(events::EventQueue& queue) {
        for (auto& event : events_)
            queue.push(std::move(event));
        events_.clear();
    }
    EventList take() { return std::move(events_); }

  private:
    EventList events_;
};

}  // namespace stories
