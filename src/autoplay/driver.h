#pragma once
// Drives the real application headless on the virtual clock: frames, clicks,
// keys and screenshots, and a look at what the game is showing. Used by the
// autoplay tool and by the end-to-end tests.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace screens {
class Mirelune;
}
namespace stage {
class Stage;
}
namespace ev {
class SetMessage;
class SetSelection;
}  // namespace ev

namespace autoplay {

// A point outside the room, the picture and every button: a click there only
// moves messages on.
inline constexpr int kNeutralX = 10;
inline constexpr int kNeutralY = 470;
// How far from an object's middle `clickObject` looks for a point to click:
// past the width of the screen, every point lies outside it.
inline constexpr int kMaxObjectReach = 800;

class Driver {
  public:
    Driver() = default;
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Starts the application headless in the current working folder; false
    // when the kit could not start.
    bool start();
    // Ends the application (also done by the destructor).
    void stop();
    // Started, not ended, and no stop signal (stop_signal.h) came.
    bool running() const;
    // Frames run since start.
    long frame() const { return frame_; }

    void runFrames(int count);
    // Runs frames until `done` holds, clicking through messages on the way
    // when `skipMessages` is set. False when `limit` frames pass first or the
    // program ends (or a stop signal came).
    template <typename Done>
    bool runUntil(Done done, int limit, bool skipMessages);

    // A press and release of the left button at (x, y): two frames.
    void click(int x, int y);
    // Clicks the floor point (x, 0, z) of the room as it is shown now.
    bool clickFloor(int x, int z);
    // Clicks a point of the object's projected box where it would be the one
    // picked; false (and no click) when the object is absent or covered, or
    // none is found within kMaxObjectReach pixels of its middle, with the
    // reason in `why` when given.
    bool clickObject(int key, std::string* why = nullptr);
    // That point, without clicking; false when there is none.
    bool objectPoint(int key, int* x, int* y, std::string* why = nullptr) const;
    // Clicks through the open question's text, then its label `index`.
    bool choose(int index);
    // Presses a key (scan code) for one frame and releases it.
    void pressKey(int scanCode);
    // Holds the right button for `frames` frames, then releases it.
    void holdRight(int frames);
    bool screenshot(const std::string& path, std::string* why = nullptr);
    // From now on, every `every`-th frame is saved to `folder` as
    // <frame>.png, with a line of what was showing in `folder`/film.txt, so
    // a whole scene can be looked through afterwards. `every` 0 stops. A
    // film that cannot be written stops, and failure() tells why.
    void film(const std::string& folder, int every);
    // What went wrong in the driver's own work (the film), or "".
    const std::string& failure() const { return failure_; }

    // ---- what is on screen
    // "Title", "StageSelect", "Mirelune" or "" when there is no screen.
    std::string screenName() const;
    // The stage's class without its namespace, or "".
    std::string stageName() const;
    screens::Mirelune* game() const;
    stage::Stage* stage() const;
    bool exploreMode() const;
    // The question whose choice window is open, or null.
    ev::SetSelection* openChoice() const;
    // The heroine is on her way somewhere.
    bool heroineWalking() const;
    // An event of that class (without namespace) is running.
    bool eventActive(const std::string& className) const;
    // A message or question still being read.
    bool messageWaiting() const;
    // The text of the message or question waiting to be read, its runs of
    // text joined without the markup; "" when none waits.
    std::string messageText() const;
    // The same message as written in the game's own language, before translation.
    std::string messageSource() const;

    // A rectangle of screen pixels, edges included.
    struct ScreenRect {
        int left, top, right, bottom;
    };
    // Where the picture of the stage object `key` (a picture or an animation)
    // shows now: the opaque pixels of its current picture at double size.
    // Nothing when the object is absent, of another kind or shows no pixel.
    std::optional<ScreenRect> shownArea(int key) const;
    // The part of the screen where the room shows, inside the view's frame.
    ScreenRect roomView() const;
    // One line per fact: the screen, the stage, the heroine and the flags.
    std::string describe() const;

    // ---- watching a monster walk
    // From now on, the visible monster under `key` must never be stopped on
    // its way by something in the room; arrivals are counted.
    void watchMonster(int key);
    // What went wrong while watching, in order.
    const std::vector<std::string>& watchFailures() const { return watchFailures_; }
    // Targets the watched monster reached since the last watchMonster.
    int watchedTargetsReached() const { return targetsReached_; }

    // ---- watching where figures stand
    // From now on, every figure that is drawn (the heroine, a monster, the
    // fatality figure) must stand clear of the room's things, apart from the
    // place she hides in and the invisible markers; each clash is reported
    // once. She must also never vanish from a lit room, nor slip into a
    // hiding place while the room is lit. Starts a new list.
    void watchPlacements();
    const std::vector<std::string>& placementFaults() const { return placementFaults_; }

    // ---- watching the language
    // From now on, every message and choice shown must be in the language
    // the game is set to: outside Japanese, no kana or kanji may show. Each
    // line that does is reported once.
    void watchLanguage();
    const std::vector<std::string>& untranslatedLines() const { return untranslated_; }

    // ---- watching anything else
    // From now on, `look` runs after every frame; an empty one stops it.
    void watchFrames(std::function<void()> look) { frameWatch_ = std::move(look); }

  private:
    const ev::SetMessage* openMessage() const;
    void step();
    void checkMonster();
    void takeFilmFrame();
    void noteWrite(bool written, const std::string& why);
    void checkPlacements();
    void checkLanguage();

    bool started_ = false;
    long frame_ = 0;
    std::optional<int> watchKey_;
    bool lastSeen_ = false;
    int lastX_ = 0, lastZ_ = 0, lastTargetX_ = 0, lastTargetZ_ = 0;
    const stage::Stage* lastStage_ = nullptr;
    std::vector<std::string> watchFailures_;
    int targetsReached_ = 0;
    bool watchPlacements_ = false;
    int lastHeroineState_ = -1;
    std::vector<std::string> placementFaults_;
    bool watchLanguage_ = false;
    std::vector<std::string> untranslated_;
    std::function<void()> frameWatch_;
    std::string filmFolder_;
    int filmEvery_ = 0;
    std::string failure_;
};

template <typename Done>
bool Driver::runUntil(Done done, int limit, bool skipMessages) {
    for (int n = 0; n < limit; ++n) {
        if (done())
            return true;
        if (!running())
            return false;
        if (skipMessages && messageWaiting()) {
            click(kNeutralX, kNeutralY);
            ++n;
        } else {
            step();
        }
    }
    return done();
}

}  // namespace autoplay
