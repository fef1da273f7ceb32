#pragma once
// Script events that set the current stage's state, change the stage, save
// progress and leave the game.

#include <cstdint>
#include <string>

#include "events/event.h"

namespace ev {

// One of the stage's sixteen script flags; other indices are ignored.
class SetStageFlag : public events::Event {
  public:
    SetStageFlag(int index, std::uint8_t value) : index_(index), value_(value) {}
    void update(events::GameContext& screen) override;

  private:
    int index_;
    std::uint8_t value_;
};

// The object she hides in (-1: none).
class SetHideObjectIndex : public events::Event {
  public:
    explicit SetHideObjectIndex(int key) : key_(key) {}
    void update(events::GameContext& screen) override;

  private:
    int key_;
};

// The object the view follows.
class SetFocusObjectIndex : public events::Event {
  public:
    explicit SetFocusObjectIndex(int key) : key_(key) {}
    void update(events::GameContext& screen) override;

  private:
    int key_;
};

// How many pixels per frame the view may move toward its object.
class SetStageBaseAdjustSpeed : public events::Event {
  public:
    explicit SetStageBaseAdjustSpeed(int speed) : speed_(speed) {}
    void update(events::GameContext& screen) override;

  private:
    int speed_;
};

class ReloadBackgroundImage : public events::Event {
  public:
    explicit ReloadBackgroundImage(std::string path) : path_(std::move(path)) {}
    void update(events::GameContext& screen) override;

  private:
    std::string path_;
};

// Sets a game flag and writes the save file at once.
class SetGameFlag : public events::Event {
  public:
    SetGameFlag(int key, std::uint8_t value) : key_(key), value_(value) {}
    void update(events::GameContext& screen) override;

  private:
    int key_;
    std::uint8_t value_;
};

// Replaces the stage by the one of that number and starts it; an unknown
// number keeps the current stage. Events pushed after this one run first and
// act on the new stage.
class SetStage : public events::Event {
  public:
    explicit SetStage(int number) : number_(number) {}
    void update(events::GameContext& screen) override;

  private:
    int number_;
};

// Back to a new title screen at the end of the frame.
class ReturnTitle : public events::Event {
  public:
    void update(events::GameContext& screen) override;
};

}  // namespace ev
