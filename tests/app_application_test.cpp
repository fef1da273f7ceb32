// Drives the real application headless, frame by frame, in a temporary working
// folder holding a few known pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/game_state.h"
#include "app_png_fixture.h"
#include "app_temp_dir.h"
#include "assets/registries.h"
#include "kit/input.h"
#include "kit/testing.h"
#include "program/application.h"
#include "screens/title.h"

namespace {

constexpr pngfixture::Rgba kTitleColour{200, 100, 40, 255};
constexpr pngfixture::Rgba kOffColour{0, 0, 180, 255};
constexpr pngfixture::Rgba kOnColour{0, 180, 0, 255};
constexpr pngfixture::Rgba kCursorColour{255, 0, 255, 255};

long Rgb(pngfixture::Rgba c) {
    return (long{c.r} << 16) | (long{c.g} << 8) | c.b;
}

class Application : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path common = dir_.path() / "data" / "images" / "common";
        pngfixture::WriteSolid(common / "title.png", 100, 50, kTitleColour);
        pngfixture::WriteSolid(common / "cursor.png", 4, 4, kCursorColour);
        for (const char* button : {"start", "continue", "quit"}) {
            pngfixture::WriteSolid(common / (std::string(button) + "-off.png"), 150, 50,
                                   kOffColour);
            pngfixture::WriteSolid(common / (std::string(button) + "-on.png"), 150, 50, kOnColour);
        }
        ReleaseInput();
        kit::testing::EnableHeadless();
    }
    void TearDown() override {
        ReleaseInput();
        if (started_)
            app::ShutDown();
    }

    void Start() {
        ASSERT_EQ(app::StartUp(), 0);
        started_ = true;
        ASSERT_TRUE(app::IsRunning());
    }
    static void ReleaseInput() {
        kit::testing::SetPointer(0, 0);
        kit::testing::SetMouseButtons(0);
        kit::testing::SetKey(kit::kKeyEscape, false);
        kit::testing::SetKey(kit::kKeyF1, false);
    }
    // Presses the left button at (x, y) for one frame and lets it go.
    void ClickAt(int x, int y) {
        kit::testing::SetPointer(x, y);
        kit::testing::SetMouseButtons(kit::kMouseLeft);
        app::RunFrame();  // the press is polled at the end of this frame
        kit::testing::SetMouseButtons(0);
        app::RunFrame();  // ... and handled by this one's update
    }

    testdir::ScopedWorkDir dir_;
    bool started_ = false;
};

TEST_F(Application, TitleFadesInFromBlack) {
    Start();
    std::vector<long> reds;
    for (int frame = 0; frame < 45; ++frame) {
        app::RunFrame();
        reds.push_back((kit::testing::ReadPresentedPixel(450, 40) >> 16) & 0xff);
    }
    EXPECT_EQ(reds.front(), 0);  // drawn before the first fade step
    // A step of 6 each of the fade's 40 frames (up to 240), then full on the
    // 41st: brighter every frame until then, full only from then on.
    for (int frame = 1; frame <= 41; ++frame) {
        EXPECT_GT(reds[frame], reds[frame - 1]) << "frame " << frame;
    }
    EXPECT_EQ(app::currentState->brightStep, (app::Rgb{6, 6, 6}));
    EXPECT_EQ(reds[41], reds[44]);
    EXPECT_EQ(kit::testing::ReadPresentedPixel(450, 40), Rgb(kTitleColour));
    EXPECT_EQ(app::currentState->bright, (app::Rgb{255, 255, 255}));
    EXPECT_TRUE(app::IsRunning());
}

TEST_F(Application, CloseRequestEndsTheLoopAfterTheFrame) {
    Start();
    app::RunFrame();
    kit::testing::RequestClose();
    app::RunFrame();
    EXPECT_FALSE(app::IsRunning());
}

TEST_F(Application, EscapeEndsTheGameWithExitCodeZero) {
    kit::testing::SetKey(kit::kKeyEscape, true);
    EXPECT_EQ(app::RunGame(), 0);
}

TEST_F(Application, ButtonsLightUpUnderThePointerAndCursorIsFullyBright) {
    Start();
    // Still fading in, yet the cursor is drawn at full brightness.
    kit::testing::SetPointer(600, 400);
    app::RunFrame();
    app::RunFrame();
    ASSERT_LT(app::currentState->bright.r, 255);
    EXPECT_EQ(kit::testing::ReadPresentedPixel(601, 401), Rgb(kCursorColour));
    for (int frame = 0; frame < 40; ++frame)
        app::RunFrame();  // fully faded in
    struct Case {
        int x, y;
        long startColour;
    };
    const Case cases[] = {
        {300, 150, Rgb(kOnColour)},  {150, 100, Rgb(kOnColour)},  {301, 150, Rgb(kOffColour)},
        {300, 151, Rgb(kOffColour)}, {149, 120, Rgb(kOffColour)},
    };
    for (const Case& c : cases) {
        kit::testing::SetPointer(c.x, c.y);
        app::RunFrame();  // polls the pointer
        app::RunFrame();  // draws with it
        EXPECT_EQ(kit::testing::ReadPresentedPixel(200, 102), c.startColour)
            << "pointer " << c.x << ", " << c.y;
    }
}

TEST_F(Application, QuitButtonEndsTheProgramTwentyFramesAfterTheClick) {
    Start();
    ClickAt(150, 300);  // the click frame counts as the first of the 20
    for (int frame = 2; frame <= 20; ++frame) {
        ASSERT_TRUE(app::IsRunning()) << "frame " << frame;
        app::RunFrame();
    }
    EXPECT_FALSE(app::IsRunning());
}

TEST_F(Application, HoldingTheButtonOverQuitCountsOnce) {
    Start();
    kit::testing::SetPointer(200, 320);
    kit::testing::SetMouseButtons(kit::kMouseLeft);
    app::RunFrame();
    app::RunFrame();  // the click
    for (int frame = 0; frame < 10; ++frame)
        app::RunFrame();  // held on
    auto* title = dynamic_cast<screens::Title*>(app::currentState.get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->quitCountdown(), 20 - 11);
}

TEST_F(Application, HoldingF1TogglesTheOverlayOncePerPress) {
    Start();
    kit::testing::SetKey(kit::kKeyF1, true);
    app::RunFrame();  // polls the press
    for (int frame = 0; frame < 10; ++frame) {
        app::RunFrame();
        EXPECT_EQ(app::keyCount[kit::kKeyF1], frame + 2);
        ASSERT_TRUE(app::debugOverlay) << "frame " << frame;
    }
    // The "FPS = 30" line shows as white text near the top-left corner.
    bool lit = false;
    for (int y = 5; y < 18 && !lit; ++y) {
        for (int x = 5; x < 80 && !lit; ++x) {
            lit = kit::testing::ReadPresentedPixel(x, y) == 0xffffff;
        }
    }
    EXPECT_TRUE(lit);
    kit::testing::SetKey(kit::kKeyF1, false);
    app::RunFrame();
    app::RunFrame();
    EXPECT_TRUE(app::debugOverlay);
    kit::testing::SetKey(kit::kKeyF1, true);
    app::RunFrame();
    app::RunFrame();
    EXPECT_FALSE(app::debugOverlay);
}

// A screen that logs what happens to it and can request switches from update().
class Probe : public app::GameState {
  public:
    Probe(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Probe() override { log_.push_back(name_ + " destroyed"); }
    void draw() override { log_.push_back(name_ + " drawn"); }
    void update() override {
        log_.push_back(name_ + " updated");
        for (const std::string& next : requests) {
            app::RequestSwitch(std::make_unique<Probe>(log_, next));
        }
        requests.clear();
    }
    std::vector<std::string> requests;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(Application, SecondSwitchRequestInAFrameWins) {
    Start();
    std::vector<std::string> log;
    auto probe = std::make_unique<Probe>(log, "home");
    probe->requests = {"first", "second"};
    app::currentState = std::move(probe);
    app::RunFrame();
    app::RunFrame();
    const std::vector<std::string> expected = {
        "home drawn",     "home updated", "first destroyed",
        "home destroyed", "second drawn", "second updated",
    };
    EXPECT_EQ(log, expected);
    app::currentState.reset();
}

TEST_F(Application, EscapeHeldSinceBeforeStartUpEndsTheFirstFrame) {
    kit::testing::SetKey(kit::kKeyEscape, true);
    Start();
    app::RunFrame();
    EXPECT_FALSE(app::IsRunning());
}

}  // namespace

// The game's own data, read in place: every shared table fills and the title shows.
TEST(ApplicationWithGameData, StartsOnTheTitleScreen) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(MIRELUNE_GAME_DIR);
    kit::testing::EnableHeadless();
    ASSERT_EQ(app::StartUp(), 0);
    EXPECT_TRUE(app::IsRunning());  // no font failed
    for (int font : assets::fonts)
        EXPECT_GE(font, 0);
    for (const assets::ImageRef& image : assets::commonImages)
        EXPECT_GT(image.width, 0);
    for (const auto& animation : assets::commonAnimations) {
        ASSERT_NE(animation, nullptr);
        EXPECT_FALSE(animation->frames().empty());
    }
    for (const assets::ImageRef& picture : assets::heroinePictures)
        EXPECT_GT(picture.width, 0);
    EXPECT_GT(assets::talkWindowSub.width, 0);
    ASSERT_NE(dynamic_cast<screens::Title*>(app::currentState.get()), nullptr);
    for (int frame = 0; frame < 45; ++frame)
        app::RunFrame();
    int lit = 0;
    for (int y = 20; y < 480; y += 4) {
        for (int x = 400; x < 800; x += 4)
            lit += kit::testing::ReadPresentedPixel(x, y) > 0;
    }
    EXPECT_GT(lit, 100);  // the title picture
    app::ShutDown();
    std::filesystem::current_path(previous);
}
