#pragma once
// Shared pieces of the event and screen tests: a headless in-game screen and
// an event that logs when it runs.

#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "assets/layout.h"
#include "events/event.h"
#include "kit_fixture.h"
#include "screens/mirelune.h"

namespace events_test {

// What the probes saw: "name@frame" per update, "~name" per deletion.
struct Log {
    int frame = 0;
    std::vector<std::string> lines;
    bool has(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line)
                return true;
        }
        return false;
    }
};

// Runs `life` updates; when `blocks`, nothing starts after it until then.
// A life of 0 keeps it running until it is cancelled.
class Probe : public events::Event {
  public:
    Probe(Log& log, std::string name, int life = 1, bool blocks = false)
        : log_(log), name_(std::move(name)), life_(life), blocks_(blocks) {}
    ~Probe() override { log_.lines.push_back("~" + name_); }
    void update(events::GameContext&) override {
        ++updates_;
        log_.lines.push_back(name_ + "@" + std::to_string(log_.frame));
    }
    void draw(events::GameContext&) override { ++draws; }
    bool canStartNext() const override { return !blocks_ || (life_ > 0 && updates_ >= life_); }
    bool isFinished() const override { return cancelled || (life_ > 0 && updates_ >= life_); }

    int draws = 0;

  private:
    Log& log_;
    std::string name_;
    int life_;
    bool blocks_;
    int updates_ = 0;
};

// A headless kit and an in-game screen with the default layout and no stage.
class ScreenTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        app::ResetFrameState();
        assets::ResetLayoutSettings();
        screen = std::make_unique<screens::Mirelune>();
    }
    void TearDown() override {
        screen.reset();
        app::ResetFrameState();
        KitTest::TearDown();
    }
    // One queue step as frame `log.frame + 1`.
    void runFrame() {
        ++log.frame;
        screen->events.run(*screen);
        screen->events.drawAll(*screen);
    }
    std::unique_ptr<Probe> probe(std::string name, int life = 1, bool blocks = false) {
        return std::make_unique<Probe>(log, std::move(name), life, blocks);
    }

    Log log;
    std::unique_ptr<screens::Mirelune> screen;
};

}  // namespace events_test
