#pragma once
// Script events that steer the heroine and the monsters of the current stage.
// Monster events do nothing when the key does not hold a monster.

#include "events/event.h"

namespace ev {

// She walks toward (x, z) by herself.
class MoveHeroine : public events::Event {
  public:
    MoveHeroine(int x, int z) : x_(x), z_(z) {}
    void update(events::GameContext& screen) override;

  private:
    int x_, z_;
};

// Also restarts her animation and picks the anchor of the new pose.
class SetHeroineState : public events::Event {
  public:
    explicit SetHeroineState(int state) : state_(state) {}
    void update(events::GameContext& screen) override;

  private:
    int state_;
};

class SetHeroineDirection : public events::Event {
  public:
    explicit SetHeroineDirection(int direction) : direction_(direction) {}
    void update(events::GameContext& screen) override;

  private:
    int direction_;
};

// Selects her picture set for after she has taken her cover-up off.
class SetPutOffFlag : public events::Event {
  public:
    explicit SetPutOffFlag(bool flag) : flag_(flag) {}
    void update(events::GameContext& screen) override;

  private:
    bool flag_;
};

// The monster walks to (x, z) by itself from now on.
class MoveEnemy : public events::Event {
  public:
    MoveEnemy(int key, int x, int z) : key_(key), x_(x), z_(z) {}
    void update(events::GameContext& screen) override;

  private:
    int key_, x_, z_;
};

class SetEnemyDirection : public events::Event {
  public:
    SetEnemyDirection(int key, int direction) : key_(key), direction_(direction) {}
    void update(events::GameContext& screen) override;

  private:
    int key_, direction_;
};

class SetEnemyDrawFlag : public events::Event {
  public:
    SetEnemyDrawFlag(int key, bool flag) : key_(key), flag_(flag) {}
    void update(events::GameContext& screen) override;

  private:
    int key_;
    bool flag_;
};

class SetEnemySpeed : public events::Event {
  public:
    SetEnemySpeed(int key, int speed) : key_(key), speed_(speed) {}
    void update(events::GameContext& screen) override;

  private:
    int key_, speed_;
};

// Also restarts its frame counter.
class SetEnemyState : public events::Event {
  public:
    SetEnemyState(int key, int state) : key_(key), state_(state) {}
    void update(events::GameContext& screen) override;

  private:
    int key_, state_;
};

}  // namespace ev
