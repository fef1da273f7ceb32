#pragma once
// Scripted events and the queue that runs them.

#include <deque>
#include <list>
#include <memory>
#include <vector>

namespace events {

// What events act on; the in-game screen (game_context.h).
class GameContext;

class Event {
  public:
    virtual ~Event() = default;
    virtual void update(GameContext& screen) = 0;
    virtual void draw(GameContext& /*screen*/) {}
    // May the next waiting event start while this is the newest active one?
    virtual bool canStartNext() const { return true; }
    // Done: remove now.
    virtual bool isFinished() const { return true; }

    bool cancelled = false;
};

// A script fragment: events in the order they are to be pushed.
using EventList = std::vector<std::unique_ptr<Event>>;

// Builds an EventList from freshly made events, e.g.
// MakeEvents(std::make_unique<ev::Wait>(10), std::make_unique<ev::SetStage>(3)).
template <typename... Events>
EventList MakeEvents(std::unique_ptr<Events>... list) {
    EventList events;
    events.reserve(sizeof...(list));
    (events.push_back(std::move(list)), ...);
    return events;
}

class EventQueue {
  public:
    // Appends at the back of the waiting events; the queue owns it from now on.
    void push(std::unique_ptr<Event> event);
    // Pushes every event of the list, in order.
    void pushAll(EventList list);
    // One step: start what may start, then update every active event.
    void run(GameContext& screen);
    void drawAll(GameContext& screen);
    bool isEmpty() const { return pending_.empty() && active_.empty(); }
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    std::list<std::unique_ptr<Event>>& active() { return active_; }

  private:
    std::deque<std::unique_ptr<Event>> pending_;
    std::list<std::unique_ptr<Event>> active_;
};

}  // namespace events
