/*
 * Tests the kit's system layer on a headless kit: a virtual clock that moves only when a sleep or
 * an explicit advance tells it to, a real-clock mode for scripted play, seeded random numbers,
 * scripted input read back through the pointer, button and keyboard snapshots, close requests and
 * SIGTERM delivered to a message hook, and repeated start and end. Tests written with TEST rather
 * than TEST_F start the kit themselves with EnableHeadless and Init, and must call End before
 * leaving.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "kit_fixture.h"

namespace {

class KitSystemTest : public KitTest {};

TEST_F(KitSystemTest, VirtualClockAdvancesOnlyWhenTold) {
    const int start = kit::NowMs();
    kit::SleepMs(33);
    EXPECT_EQ(kit::NowMs(), start + 33);
    kit::testing::AdvanceClockMs(1000);
    EXPECT_EQ(kit::NowMs(), start + 1033);
    // A negative sleep leaves the clock where it was, so the expected time stays at start + 1033.
    kit::SleepMs(-5);
    EXPECT_EQ(kit::NowMs(), start + 1033);
}

// A scripted play shown at the game's own pace keeps its scripted input but
// runs on the real clock: the virtual one no longer moves it.
TEST(KitRealClockTest, ScriptedPlayOnTheRealClockIgnoresTheVirtualOne) {
    kit::testing::EnableHeadless();
    kit::testing::UseRealClockAndWindow(true);
    ASSERT_EQ(kit::Init(), 0);
    const int start = kit::NowMs();
    // Even a jump of 1,000,000 ms must not show up, since NowMs now follows the real clock.
    kit::testing::AdvanceClockMs(1000000);
    EXPECT_LT(kit::NowMs(), start + 1000000);
    kit::testing::SetPointer(12, 34);
    int x = 0, y = 0;
    EXPECT_EQ(kit::GetPointerPosition(&x, &y), 0);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    kit::End();
    // Switching the real clock off again keeps later tests on the virtual clock they expect.
    kit::testing::UseRealClockAndWindow(false);
}

TEST_F(KitSystemTest, RandomStaysInRangeAndRepeatsWithTheSeed) {
    std::vector<int> first, second;
    kit::SeedRandom(7);
    // Two runs of 200 draws after the same seed must match value for value.
    for (int i = 0; i < 200; ++i)
        first.push_back(kit::Random(10));
    kit::SeedRandom(7);
    for (int i = 0; i < 200; ++i)
        second.push_back(kit::Random(10));
    EXPECT_EQ(first, second);
    bool sawZero = false, sawMax = false;
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 10);
        sawZero |= v == 0;
        // Random(10) is inclusive at both ends, so its 11 possible values are 0 through 10.
        sawMax |= v == 10;
    }
    EXPECT_TRUE(sawZero && sawMax);  // both ends are reachable
    // Zero as the bound still yields a value, and that value is 0.
    EXPECT_EQ(kit::Random(0), 0);
}

TEST_F(KitSystemTest, ScriptedInputReachesTheSnapshots) {
    kit::testing::SetPointer(123, 45);
    kit::testing::SetMouseButtons(kit::kMouseLeft | kit::kMouseRight);
    kit::testing::SetKey(kit::kKeyEscape, true);
    int x = 0, y = 0;
    EXPECT_EQ(kit::GetPointerPosition(&x, &y), 0);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
    // Left and right held together read back as 3, the two button flags combined.
    EXPECT_EQ(kit::GetMouseButtons(), 3);
    char keys[256];
    kit::GetKeyboardState(keys);
    EXPECT_EQ(keys[kit::kKeyEscape], 1);
    EXPECT_EQ(keys[kit::kKeyF1], 0);
    kit::testing::SetKey(kit::kKeyEscape, false);
    kit::testing::SetMouseButtons(0);
    kit::GetKeyboardState(keys);
    EXPECT_EQ(keys[kit::kKeyEscape], 0);
    EXPECT_EQ(kit::GetMouseButtons(), 0);
}

// The hook is a plain function taking an int, so what it receives is gathered in this global.
std::vector<int> hookMessages;
int RecordHook(int message) {
    hookMessages.push_back(message);
    return 0;
}

TEST_F(KitSystemTest, CloseRequestsAndSignalsReachTheHook) {
    hookMessages.clear();
    kit::SetMessageHook(RecordHook);
    // With nothing pending, pumping returns 0 and the hook is not called.
    EXPECT_EQ(kit::PumpMessages(), 0);
    EXPECT_TRUE(hookMessages.empty());
    kit::testing::RequestClose();
    EXPECT_EQ(kit::PumpMessages(), 0);
    EXPECT_EQ(hookMessages, std::vector<int>{kit::kMessageClose});
    // SIGTERM becomes a close request too instead of killing the game.
    hookMessages.clear();
    std::raise(SIGTERM);
    EXPECT_EQ(kit::PumpMessages(), 0);
    EXPECT_EQ(hookMessages, std::vector<int>{kit::kMessageClose});
    // Without a hook a close request closes the window.
    kit::SetMessageHook(nullptr);
    kit::testing::RequestClose();
    // With no hook to hand it to, the close request makes PumpMessages return nonzero.
    EXPECT_NE(kit::PumpMessages(), 0);
}

TEST(KitLifecycle, StartsAndEndsRepeatedly) {
    kit::testing::EnableHeadless();
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(kit::Init(), 0) << round;
        EXPECT_TRUE(kit::IsInitialised());
        const int g = kit::MakeScreen(8, 8, true);
        EXPECT_GE(g, 0);
        EXPECT_GE(kit::DefaultFont(), 0);
        kit::DrawBox(0, 0, 4, 4, kit::MakeColour(255, 0, 0), true);
        EXPECT_EQ(kit::ReadPixel(1, 1), 0xff0000);
        EXPECT_EQ(kit::Present(), 0);
        kit::End();
        EXPECT_FALSE(kit::IsInitialised());
        // Everything was freed: the old handle finds nothing.
        EXPECT_EQ(kit::GetGraphicSize(g, nullptr, nullptr), -1);
    }
    kit::End();  // ending twice is harmless
    // After End, loading and pumping both report failure with -1.
    EXPECT_EQ(kit::LoadGraphic("x.png"), -1);
    EXPECT_EQ(kit::PumpMessages(), -1);
}

TEST_F(KitSystemTest, HeadlessMessageBoxReturnsAtOnce) {
    ::testing::internal::CaptureStderr();
    kit::MessageBox("Error", "Error: font_handle");
    // Headless, the message box writes "caption: text" and a newline to stderr instead of waiting
    // for a click.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Error: font_handle\n");
}

}  // namespace
