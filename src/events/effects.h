#pragma once
// The lasting effects of a catastrophe (the cut-in, the blood over the
// heroine's picture), the bath scene's fading picture, and the figure a
// fatality places in the room.

#include <memory>

#include "assets/animation.h"
#include "events/event.h"

namespace scene {
class AnimObject;
}

namespace ev {

// The full-screen cut-in that opens every fatality. Holds back the queue for
// its 110 frames and leaves the screen and the room faded to black.
class EffectToFatality : public events::Event {
  public:
    static constexpr int kLength = 110;
    explicit EffectToFatality(int cutIn) : cutIn(cutIn) {}

    void update(events::GameContext& screen) override;
    void draw(events::GameContext& screen) override;
    bool canStartNext() const override { return counter >= kLength; }
    bool isFinished() const override { return cancelled || counter >= kLength; }

    int counter = 0;
    int cutIn;
};

// Blood running down over the heroine's picture. Never holds back the queue
// and stays until the events are cleared.
class BloodEffect : public events::Event {
  public:
    explicit BloodEffect(int startCounter) : counter(startCounter) {}

    void update(events::GameContext&) override { ++counter; }
    void draw(events::GameContext& screen) override;
    bool canStartNext() const override { return true; }
    bool isFinished() const override { return cancelled; }

    int counter;
};

// The bath scene over the whole view: fades in for 60 frames, stays for 120,
// fades out for 60.
class BathEffect : public events::Event {
  public:
    static constexpr int kLength = 240;
    BathEffect();

    void update(events::GameContext&) override { ++counter; }
    void draw(events::GameContext& screen) override;
    bool canStartNext() const override { return counter > kLength; }
    bool isFinished() const override { return cancelled || counter > kLength; }

    // The opacity at time t: up over 60 frames, 255, down over the last 60.
    static int AlphaAt(int t);

    assets::Animation animation;
    int counter = 0;
};

// Puts the figure of a fatality (kinds 0 to 12) into the room under `key`.
class AddFatalityObject : public events::Event {
  public:
    static constexpr int kKinds = 13;
    AddFatalityObject(int key, int kind, bool turn) : key(key), kind(kind), turn(turn) {}

    void update(events::GameContext& screen) override;

    // The figure of a kind, or null for a kind outside the table.
    static std::unique_ptr<scene::AnimObject> MakeFigure(int kind, bool turn);

    int key;
    int kind;
    bool turn;
};

// The frame of `animation` shown at `time`, held on the last frame once the
// time has run past the end; null when it has no frames.
const assets::AnimationFrame* FrameWithoutLoop(const assets::Animation& animation, int time);

}  // namespace ev
