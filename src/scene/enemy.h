#pragma once
// The monsters of the night stages. They go where the night's script sends them.

#include "assets/animation.h"
#include "scene/object.h"

namespace scene {

class Enemy : public Object {
  public:
    int type() const override { return kTypeEnemy; }
    void draw(int& screenX, int& screenY, int zoom) override;
    void control(events::GameContext& screen) override;
    // Chooses the frame to draw (null for none) and whether to mirror it.
    virtual void getFrame(const assets::AnimationFrame*& out, bool& mirror, int direction,
                          int time) const;

    bool isMoving() const { return pos.x != target.x || pos.z != target.z; }

    int direction = 1;
    bool drawFlag = false;
    FloorPoint target;
    int speed = 2;
    int state = 0;

  protected:
    Enemy() = default;
};

// Nights 1, 2 and 4. State 1 is a search that plays once and ends by itself.
class Enemy1 : public Enemy {
  public:
    Enemy1();
    ~Enemy1() override;
    void control(events::GameContext& screen) override;
    void getFrame(const assets::AnimationFrame*& out, bool& mirror, int direction,
                  int time) const override;

    assets::Animation walk;
    assets::Animation searchWest;
    assets::Animation searchSouth;
};

// Night 3. State other than 0 is its eating pose.
class Enemy3 : public Enemy {
  public:
    Enemy3();
    ~Enemy3() override;
    void getFrame(const assets::AnimationFrame*& out, bool& mirror, int direction,
                  int time) const override;

    assets::Animation front;
    assets::Animation back;
    assets::Animation eatFront;
    assets::Animation eatBack;
};

// Night 5.
class Enemy5 : public Enemy {
  public:
    Enemy5();
    ~Enemy5() override;
    void getFrame(const assets::AnimationFrame*& out, bool& mirror, int direction,
                  int time) const override;

    assets::Animation front;
    assets::Animation back;
};

}  // namespace scene
