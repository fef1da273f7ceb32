#pragma once
// Script events that start and stop sounds of the sound table. A sound that
// is already playing starts again from its beginning.

#include "events/event.h"

namespace ev {

// Once, in the background.
class PlaySoundA : public events::Event {
  public:
    explicit PlaySoundA(int sound) : sound_(sound) {}
    void update(events::GameContext& screen) override;

  private:
    int sound_;
};

// Looping, until StopMusic.
class PlayMusic : public events::Event {
  public:
    explicit PlayMusic(int sound) : sound_(sound) {}
    void update(events::GameContext& screen) override;

  private:
    int sound_;
};

class StopMusic : public events::Event {
  public:
    explicit StopMusic(int sound) : sound_(sound) {}
    void update(events::GameContext& screen) override;

  private:
    int sound_;
};

}  // namespace ev
