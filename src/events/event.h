#pragma once
// Scripted events and the queue that runs them.

#include <list>
#include <memory>
#include <deque>

namespace screens {
class Mirelune;
}

namespace events {

class Event {
public:
    virtual ~Event() = default;
    virtual void update(screens::Mirelune& screen) = 0;
    virtual void draw(screens::Mirelune& /*screen*/) {}
    // May the next waiting event start while this is the newest active one?
    virtual bool canStartNext() const { return true; }
    // Done: remove now.
    virtual bool isFinished() const { return true; }

    bool cancelled = false;
};

class EventQueue {
public:
    void push(std::unique_ptr<Event> event);
    // One step: start what may start, then update every active event.
    void run(screens::Mirelune& screen);
    void drawAll(screens::Mirelune& screen);
    bool isEmpty() const { return pending_.empty() && active_.empty(); }
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    std::list<std::unique_ptr<Event>>& active() { return active_; }

private:
    std::deque<std::unique_ptr<Event>> pending_;
    std::list<std::unique_ptr<Event>> active_;
};

}  // namespace events
