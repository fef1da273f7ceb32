/*
 * Drives the event queue frame by frame with logging probes to pin down when events start, block,
 * last and are deleted. runFrame runs one queue step and then draws the active events. The probes
 * log name@frame on each update and ~name on deletion, so the expected logs fix the exact frame of
 * each transition. The cases cover waits, blocking events, lasting effects ended by ClearEvents,
 * events pushed mid-run and destruction of the queue.
 */
#include <gtest/gtest.h>

#include "events/queue_control.h"
#include "events_test_support.h"

namespace {

using events_test::ScreenTest;

class EventQueue : public ScreenTest {};

TEST_F(EventQueue, AWaitHoldsTheNextEventForItsFrames) {
    screen->events.push(std::make_unique<ev::Wait>(3));
    screen->events.push(probe("after"));
    // Wait(3) occupies frames 1 to 3, so the probe starts in frame 4. With a life of 1 it is
    // finished and deleted in that same frame.
    for (int i = 0; i < 4; ++i)
        runFrame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"after@4", "~after"}));
    EXPECT_TRUE(screen->events.isEmpty());
}

TEST_F(EventQueue, AWaitOfNoFramesLetsTheNextStartAtOnce) {
    screen->events.push(std::make_unique<ev::Wait>(0));
    screen->events.push(probe("after"));
    runFrame();
    EXPECT_TRUE(log.has("after@1"));
}

TEST_F(EventQueue, InstantEventsRunTogetherAndABlockingOneHoldsBackTheRest) {
    screen->events.push(probe("a"));
    screen->events.push(probe("b"));
    // With a life of 3 and blocking set, this probe holds c back until it has had three updates.
    // Meanwhile a and b, which do not block, run and are deleted before it in frame 1.
    screen->events.push(probe("message", 3, true));
    screen->events.push(probe("c"));
    runFrame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a@1", "~a", "b@1", "~b", "message@1"}));
    EXPECT_EQ(screen->events.pendingCount(), 1);
    runFrame();
    runFrame();
    EXPECT_TRUE(log.has("~message"));
    // The message finishes in frame 3, but c only starts in the step after that, frame 4.
    EXPECT_FALSE(log.has("c@3"));
    runFrame();
    EXPECT_TRUE(log.has("c@4"));
}

TEST_F(EventQueue, ALastingEffectRunsBesideLaterEventsUntilCleared) {
    // A life of 0 keeps the probe running until it is cancelled, and it must be drawn every frame
    // beside the wait until the clear ends it.
    auto effect = probe("blood", 0);
    events_test::Probe* blood = effect.get();
    screen->events.push(std::move(effect));
    screen->events.push(std::make_unique<ev::Wait>(10));
    screen->events.push(std::make_unique<ev::ClearEvents>());
    screen->events.push(probe("after"));
    for (int i = 0; i < 11; ++i)
        runFrame();
    EXPECT_EQ(blood->draws, 11);
    EXPECT_FALSE(log.has("~blood"));
    EXPECT_FALSE(log.has("after@11"));  // nothing starts behind the clear in its frame
    // In frame 12 the probe gets one last update before deletion, and the event behind the clear
    // starts in the same step.
    runFrame();
    // Cleared events before the clear go in the next step.
    EXPECT_TRUE(log.has("blood@12"));
    EXPECT_TRUE(log.has("~blood"));
    EXPECT_TRUE(log.has("after@12"));
    EXPECT_TRUE(screen->events.isEmpty());
}

TEST_F(EventQueue, ACancelledWaitEndsAndTheNextStartsInTheFollowingFrame) {
    screen->events.push(std::make_unique<ev::Wait>(100));
    screen->events.push(probe("after"));
    runFrame();
    // Called directly, outside the queue, so the cancellation lands between steps. The wait is
    // removed in frame 2 and the next event starts in frame 3.
    ev::ClearEvents().update(*screen);
    runFrame();
    EXPECT_EQ(screen->events.active().size(), 0u);
    EXPECT_TRUE(log.lines.empty());
    runFrame();
    EXPECT_TRUE(log.has("after@3"));
}

// Pushes a follow-up event while it runs.
class Spawner : public events::Event {
  public:
    explicit Spawner(std::unique_ptr<events::Event> next) : next_(std::move(next)) {}
    // Pushes onto the queue while it is running, which is the situation the test needs. next_ is
    // empty after the first update.
    void update(events::GameContext& screen) override { screen.events.push(std::move(next_)); }

  private:
    std::unique_ptr<events::Event> next_;
};

TEST_F(EventQueue, EventsPushedWhileRunningStartInTheNextStep) {
    screen->events.push(std::make_unique<Spawner>(probe("spawned")));
    runFrame();
    // The spawned probe waits as pending instead of starting in the step that pushed it.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(screen->events.pendingCount(), 1);
    runFrame();
    EXPECT_TRUE(log.has("spawned@2"));
}

TEST_F(EventQueue, DestroyingTheQueueDeletesPendingAndActiveEvents) {
    {
        // This local queue is separate from the screen's queue, so its destructor alone must
        // delete both the running probe and the waiting one.
        events::EventQueue queue;
        queue.push(probe("running", 0, true));
        queue.push(probe("waiting"));
        queue.run(*screen);
        EXPECT_FALSE(queue.isEmpty());
    }
    EXPECT_TRUE(log.has("~running"));
    EXPECT_TRUE(log.has("~waiting"));
}

}  // namespace
