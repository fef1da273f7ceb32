#pragma once
// Script events that change how the in-game screen looks: brightness fades of
// the room and of the whole screen, the mosaic, the heroine's picture.

#include "events/event.h"

namespace ev {

// Fades the room's brightness to (r, g, b) over `frames` frames, reaching it
// on the last of them.
class ChangeStageBright : public events::Event {
  public:
    ChangeStageBright(int r, int g, int b, int frames) : r_(r), g_(g), b_(b), frames_(frames) {}
    void update(events::GameContext& screen) override;

  private:
    int r_, g_, b_, frames_;
};

// Fades the whole screen (window frames, picture, talk window) to (r, g, b):
// a step each of `frames` frames, the target on the frame after.
class ChangeBright : public events::Event {
  public:
    ChangeBright(int r, int g, int b, int frames) : r_(r), g_(g), b_(b), frames_(frames) {}
    void update(events::GameContext& screen) override;

  private:
    int r_, g_, b_, frames_;
};

// Level 0 (off) to 3 (coarsest); other levels are ignored.
class SetMosaic : public events::Event {
  public:
    explicit SetMosaic(int level) : level_(level) {}
    void update(events::GameContext& screen) override;

  private:
    int level_;
};

// The picture beside the room; 18 or more shows none.
class SetHeroinePicture : public events::Event {
  public:
    explicit SetHeroinePicture(int index) : index_(index) {}
    void update(events::GameContext& screen) override;

  private:
    int index_;
};

}  // namespace ev
