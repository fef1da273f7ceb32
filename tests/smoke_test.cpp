/*
 * Checks that the kit packs red, green and blue bytes as 0xRRGGBB.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"

TEST(Kit, MakesColourValues) {
    EXPECT_EQ(kit::MakeColour(1, 2, 3), 0x010203u);
}
