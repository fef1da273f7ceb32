#pragma once
// One scene of the story: a room picture, the objects standing in it, script
// flags, the scroll position that follows an object, and a brightness of its
// own. Story stages derive from it and override its virtual operations.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/game_state.h"
#include "assets/image_ref.h"
#include "scene/object.h"
#include "scene/room.h"

// A stage knows the events only by name: the game's context it is handed
// (events/game_context.h) and the lists of events its scripts build.
namespace events {
class Event;
class GameContext;
}  // namespace events
namespace scene {
class Heroine;
class Enemy;
}  // namespace scene

namespace stage {

// Events appended by a helper, pushed by the caller in order behind its own
// (the same list as events::EventList).
using EventList = std::vector<std::unique_ptr<events::Event>>;

// The brightness fields (`bright`, `targetBright`, `brightStep`, `brightFrames`)
// come from BrightFade: `update` steps the fade. The scripts' room fades are
// whole fades (`startWholeFade`), so the room is dark when a fade to black has
// run its frames; the cut-in's fade to black is a plain one (`startFade`).
// Its objects by key (`objects`) come from scene::Room, the room they stand in.
class Stage : public app::BrightFade, public scene::Room {
  public:
    // Reads the map file (backslash path); a missing file gives an empty room.
    explicit Stage(const char* mapPath);
    virtual ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Called once right after the stage became the screen's current stage.
    virtual void start(events::GameContext& screen);
    // Once per frame: fade, objects' control, depth sort, follow the focus object.
    virtual void update(events::GameContext& screen);
    // Once per frame. `explore`: no script is running; `debug`: the overlay is on.
    virtual void draw(events::GameContext& screen, bool explore, bool debug);
    // Once per frame, after the heroine's picture beside the room and before
    // the talk window: what the stage shows of its own in that picture's
    // place. Base: nothing.
    virtual void drawPicture(events::GameContext& screen);
    // Whether the object reacts to the pointer. Base: nothing does.
    virtual bool isInvestigable(int key);
    // The heroine investigates the object; story stages queue their answer.
    virtual void investigate(int key, events::GameContext& screen);

    // ---- objects
    scene::Object* findObject(int key) const;
    // Takes ownership; an object already under the key is deleted and the new
    // one is drawn in its place until the next update re-sorts.
    void putObject(int key, std::unique_ptr<scene::Object> object);
    void eraseObject(int key);
    void rebuildDrawOrder();
    void reloadBackground(const char* path);
    // The heroine (key 500) when present and of the heroine type.
    scene::Heroine* heroine() const;
    // The object under `key` when it is a monster.
    scene::Enemy* enemy(int key) const;

    // ---- per-object setters; each does nothing for an absent key or another type
    void setObjectPos(int key, int x, int y, int z);
    void setObjectSize(int key, int sx, int sy, int sz);
    void setObjectBase(int key, int bx, int by);
    void changeObjectImage(int key, const char* path);  // pictures only
    void changeObjectAnim(int key, const char* path);   // animations only
    void setObjectAnimationFlag(int key, bool flag);    // animations only
    void setBedState(int key, int state);               // the bed only
    void moveEnemy(int key, int x, int z);              // monsters only, from here on
    void setEnemyDirection(int key, int direction);
    void setEnemyDrawFlag(int key, bool flag);
    void setEnemySpeed(int key, int speed);
    void setEnemyState(int key, int state);

    // ---- heroine and pointer
    void setHeroineState(int state);
    void setHeroineDirection(int direction);
    void setPutOffFlag(bool flag);
    void moveHeroine(int x, int z);
    void stopHeroine();
    void faceHeroineTowards(const scene::Object& object);
    // The floor point (height 0) under a screen point.
    scene::FloorPoint floorPointAt(int mx, int my) const;
    // A click on the room in explore mode: investigate what is under the
    // pointer, or walk toward the floor point under it. Gives the click sound
    // it played: 1 for an investigation, 0 otherwise. Written with the events
    // it queues, in events/stage_click.cpp.
    int clickRoom(events::GameContext& screen);
    // Picks the investigated object and starts its investigation; null if none.
    scene::Object* investigateAtPointer(events::GameContext& screen);
    // Appends the fade-out and "retry?" choice that ends every fatality.
    // Written with the events it builds, in events/stage_retry.cpp.
    void buildRetryPrompt(events::GameContext& screen, EventList& list, int retryStage);

    // Moves the scroll position toward showing the object `key` 20 pixels
    // below (cx, cy), at most `baseAdjustSpeed` pixels per call.
    void adjustBase(int cx, int cy, int key);

    // ---- drawing steps
    void drawHideIndicator();
    // Her hiding pose where she hides (see showHerHiding).
    void drawHerHiding();
    void drawWalkTarget();
    void drawReactionMarks();

    int hideObjectIndex = -1;
    // Draws her, hidden, in her hiding place just before the place itself, so
    // she shows where its picture leaves room (under a low table, say). Off:
    // hiding keeps her out of sight, as it does while she is searched for.
    bool showHerHiding = false;
    // How far toward the viewer (off both x and z) her pose is drawn from
    // where she lies, to show from under the front of her place.
    int herHidingShift = 0;
    assets::ImageRef background;
    std::vector<int> drawOrder;
    std::array<std::uint8_t, 16> stageFlags{};
    int baseX = 0;
    int baseY = 0;
    int baseAdjustSpeed = 5;
    int focusObjectIndex = 0;

    // Whether the pointer designates the object: where its picture is drawn
    // in the view (also beyond its box), and, for an object without a
    // picture to ask (an invisible marker), over its box.
    bool pointsAt(const scene::Object& object) const;
    // The investigable object a click at the pointer looks at, as the hover
    // mark shows it; -1 for none. With `her`, only what is near her counts.
    // Where a picture is drawn under the pointer, the one on top; elsewhere
    // the nearest to the viewer, on a tie the lower key.
    int clickedKey(const scene::Heroine* her);

  private:
    void readMap(const char* mapPath);
    // Whether the candidate tests of a click hold for the object under `key`
    // (nearness only when `her` is given).
    bool reactsHere(int key, const scene::Object& object, const scene::Heroine* her);
    // Whether the object's picture is what the view shows under the pointer.
    bool pictureHere(const scene::Object& object) const;
    // The object of drawOrder drawn on top under the pointer whose picture
    // shows there and for which the candidate tests hold; -1 for none.
    int pictureOnTopKey(const scene::Heroine* her);
};

// Back (1) or front (-1) of `b`, or 0 when the two boxes cannot be ordered alone.
int compareDepth(const scene::Object& a, const scene::Object& b);
// Sorts `keys[start, end)` back to front with compareDepth.
void SortByDepth(const std::map<int, std::unique_ptr<scene::Object>>& objects,
                 std::vector<int>& keys, int start, int end);
// Opacity of the reaction marks after the right button was held `heldFrames`
// frames: a slow pulse between 0 and 200.
int ReactionPulseAlpha(int heldFrames);

}  // namespace stage
