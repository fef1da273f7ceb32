#pragma once
// Script events that place, move and change the objects of the current stage.
// Each acts once when it runs and does nothing when the key is absent or the
// object is of another kind than the change needs.

#include <memory>
#include <string>

#include "events/event.h"

namespace scene {
class Object;
}

namespace ev {

// Puts an object built by the script into the stage (replacing one under the key).
class AddObject : public events::Event {
  public:
    AddObject(std::unique_ptr<scene::Object> object, int key);
    ~AddObject() override;
    void update(events::GameContext& screen) override;

  private:
    std::unique_ptr<scene::Object> object_;
    int key_;
};

class EraseObject : public events::Event {
  public:
    explicit EraseObject(int key) : key_(key) {}
    void update(events::GameContext& screen) override;

  private:
    int key_;
};

class SetObjectPos : public events::Event {
  public:
    SetObjectPos(int key, int x, int y, int z) : key_(key), x_(x), y_(y), z_(z) {}
    void update(events::GameContext& screen) override;

  private:
    int key_, x_, y_, z_;
};

class SetObjectSize : public events::Event {
  public:
    SetObjectSize(int key, int sx, int sy, int sz) : key_(key), sx_(sx), sy_(sy), sz_(sz) {}
    void update(events::GameContext& screen) override;

  private:
    int key_, sx_, sy_, sz_;
};

class SetObjectBase : public events::Event {
  public:
    SetObjectBase(int key, int bx, int by) : key_(key), bx_(bx), by_(by) {}
    void update(events::GameContext& screen) override;

  private:
    int key_, bx_, by_;
};

// Pictures only: shows the picture file at `path` instead.
class ChangeObjectImage : public events::Event {
  public:
    ChangeObjectImage(int key, std::string path) : key_(key), path_(std::move(path)) {}
    void update(events::GameContext& screen) override;

  private:
    int key_;
    std::string path_;
};

// Animations only: plays the .anim file at `path` instead.
class ChangeObjectAnim : public events::Event {
  public:
    ChangeObjectAnim(int key, std::string path) : key_(key), path_(std::move(path)) {}
    void update(events::GameContext& screen) override;

  private:
    int key_;
    std::string path_;
};

class SetObjectAnimationFlag : public events::Event {
  public:
    SetObjectAnimationFlag(int key, bool flag) : key_(key), flag_(flag) {}
    void update(events::GameContext& screen) override;

  private:
    int key_;
    bool flag_;
};

class SetBedState : public events::Event {
  public:
    SetBedState(int key, int state) : key_(key), state_(state) {}
    void update(events::GameContext& screen) override;

  private:
    int key_, state_;
};

}  // namespace ev
