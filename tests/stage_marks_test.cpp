// The pulse of the reaction marks while the right button is held.
#include <gtest/gtest.h>

#include "stage/stage.h"

namespace {

TEST(StageMarks, PulseAlphaFollowsHeldFrames) {
    struct Case {
        int held, alpha;
    };
    const Case cases[] = {{1, 109}, {16, 199}, {47, 0}, {0, 100}, {63, 101}, {110, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(stage::ReactionPulseAlpha(c.held), c.alpha) << c.held;
}

}  // namespace
