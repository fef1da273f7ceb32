#pragma once
// Events that steer the queue itself: a pause and a cancel-everything.

#include "events/event.h"

namespace ev {

// Holds back the next event for a number of frames.
class Wait : public events::Event {
  public:
    explicit Wait(int frames) : frames_(frames) {}
    void update(events::GameContext&) override { ++counter_; }
    bool canStartNext() const override { return counter_ >= frames_; }
    bool isFinished() const override { return cancelled || counter_ >= frames_; }

  private:
    int frames_;
    int counter_ = 0;
};

// Cancels every running event (itself included); events not yet started are kept.
class ClearEvents : public events::Event {
  public:
    void update(events::GameContext& screen) override;
    bool canStartNext() const override { return false; }
};

}  // namespace ev
