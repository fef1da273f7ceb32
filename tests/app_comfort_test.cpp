// The player's conveniences around the game: command-line window options and
// fast-forward with Ctrl.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app_temp_dir.h"
#include "autoplay/driver.h"
#include "kit/input.h"
#include "kit/system.h"
#include "kit/testing.h"
#include "program/application.h"
#include "story_support.h"

namespace {

// Each case gives the arguments that follow the program name and whether ParseOptions accepts
// them. Accepted cases also give the expected scale, fullscreen flag and help flag.
TEST(AppOptions, CommandLinesAreReadOrRefused) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int scale;
        bool fullscreen;
        bool help;
    };
    // Scales 1 through 16 are accepted. Refused are 0, 17, a value with trailing characters, a
    // negative value, an empty value, a missing value, a number too long to fit, an unknown option
    // and a bare word.
    const Case cases[] = {
        {{}, true, 1, false, false},
        {{"--window-scale", "2"}, true, 2, false, false},
        {{"--window-scale=3", "--fullscreen"}, true, 3, true, false},
        {{"--fullscreen"}, true, 1, true, false},
        {{"--window-scale", "16"}, true, 16, false, false},
        {{"-h"}, true, 1, false, true},
        {{"--window-scale"}, false, 0, false, false},
        {{"--window-scale", "0"}, false, 0, false, false},
        {{"--window-scale", "17"}, false, 0, false, false},
        {{"--window-scale", "2x"}, false, 0, false, false},
        {{"--window-scale", "-1"}, false, 0, false, false},
        {{"--window-scale="}, false, 0, false, false},
        {{"--window-scale", "99999999999"}, false, 0, false, false},
        {{"--fulscreen"}, false, 0, false, false},
        {{"save.dat"}, false, 0, false, false},
    };
    for (const Case& c : cases) {
        // Puts a program name in argv[0], as a real command line has, so the arguments under test
        // start at index 1.
        std::vector<const char*> argv{"mirelune"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const char* a : c.args)
            line += std::string(a) + " ";
        app::Options options;
        options.windowScale = -7;  // untouched on failure
        std::string error;
        const bool ok =
            app::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error);
        EXPECT_EQ(ok, c.ok) << line << error;
        if (ok) {
            EXPECT_EQ(options.windowScale, c.scale) << line;
            // fullscreen is optional, and an absent value compares as false. So only lines with
            // "--fullscreen" expect true.
            EXPECT_EQ(options.fullscreen.value_or(false), c.fullscreen) << line;
            EXPECT_EQ(options.help, c.help) << line;
        } else {
            // A refused line must leave the sentinel scale in place and must explain itself
            // through error.
            EXPECT_EQ(options.windowScale, -7) << line;
            EXPECT_FALSE(error.empty()) << line;
        }
    }
}

TEST(AppOptions, ScaleModeIsChosenOrLeftToTheSettings) {
    using kit::ScaleMode;
    struct Case {
        std::vector<const char*> args;
        bool ok;
        std::optional<ScaleMode> mode;
    };
    // Without --scale-mode the mode stays empty and is left to the settings. When the option is
    // given twice, the later value counts. An unknown name, an empty value, a missing value and a
    // misspelt option are all refused.
    const Case cases[] = {
        {{}, true, std::nullopt},
        {{"--scale-mode", "fit"}, true, ScaleMode::kFit},
        {{"--scale-mode=integer"}, true, ScaleMode::kWholeMultiples},
        {{"--scale-mode", "integer", "--scale-mode", "fit"}, true, ScaleMode::kFit},
        {{"--scale-mode", "blurry"}, false, std::nullopt},
        {{"--scale-mode"}, false, std::nullopt},
        {{"--scale-mode="}, false, std::nullopt},
        {{"--scale-modes=fit"}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"mirelune"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        app::Options options;
        std::string error;
        EXPECT_EQ(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error),
                  c.ok)
            << (c.args.empty() ? "" : c.args[0]) << " " << error;
        // The mode is compared only for accepted lines, since a refused line's options are not
        // checked here.
        if (c.ok) {
            EXPECT_EQ(options.scaleMode, c.mode);
        }
    }
}

// Plays the first morning from the title until she can be moved, clicking
// through every line; fast-forward held or not.
struct Playthrough {
    // The driver's frame count at the moment explore mode is first reached.
    long frames = 0;
    // The number of presents counted from just after the start click up to that moment.
    long presented = 0;
    std::string state;
    // Every fifth pixel across and down an 800 by 480 picture, which gives 160 x 96 = 15360
    // samples.
    std::vector<long> picture;
};

// The random seed is set right after start, so both runs draw the same numbers. Ctrl is pressed
// only after the start click and released before the final sampled frame.
Playthrough PlayOpening(bool fastForward) {
    Playthrough run;
    autoplay::Driver driver;
    EXPECT_TRUE(driver.start());
    kit::SeedRandom(1);
    driver.runFrames(45);
    driver.click(225, 125);  // start
    kit::testing::SetKey(kit::kKeyLeftCtrl, fastForward);
    const long presentedBefore = kit::testing::PresentCount();
    EXPECT_TRUE(driver.runUntil([&] { return driver.exploreMode(); }, 3000, true));
    run.frames = driver.frame();
    run.presented = kit::testing::PresentCount() - presentedBefore;
    kit::testing::SetKey(kit::kKeyLeftCtrl, false);
    driver.runFrames(1);  // shown in both runs
    run.state = driver.describe();
    for (int y = 0; y < 480; y += 5)
        for (int x = 0; x < 800; x += 5)
            run.picture.push_back(kit::testing::ReadPresentedPixel(x, y));
    driver.stop();
    return run;
}

// Plays the opening twice in one temporary folder linked to the game data, first normally and then
// with Ctrl held. The two runs must match in frames, state and picture.
TEST(AppFastForward, HeldCtrlReachesTheSameStateShowingFewerFrames) {
    testdir::ScopedWorkDir folder;
    story_test::LinkGameData(folder.path());
    const Playthrough normal = PlayOpening(false);
    const Playthrough fast = PlayOpening(true);

    // The game ran exactly the same frames to the same place...
    EXPECT_EQ(fast.frames, normal.frames);
    EXPECT_EQ(fast.state, normal.state);
    EXPECT_EQ(fast.picture, normal.picture);
    // ... but only every few were shown.
    const long played = normal.presented;
    // More than 100 presented frames keep the ratio bounds below meaningful.
    ASSERT_GT(played, 100);
    EXPECT_EQ(normal.presented, played);
    // The bounds use integer division. For example, 601 presented frames with a stride of 4 allow
    // the fast run 150 or 151.
    EXPECT_LE(fast.presented, played / app::kFastForwardFrames + 1);
    EXPECT_GE(fast.presented, played / app::kFastForwardFrames);
}

}  // namespace
