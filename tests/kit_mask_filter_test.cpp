/*
 * Tests the kit's mask screen and its picture filters on a headless screen. Masks are made from
 * byte grids and stamped onto the mask screen. While masking is on, drawing lands only where the
 * mask screen holds 0. The monochrome, reduce and Gaussian blur filters are checked by drawing
 * known colours and reading pixels back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit_fixture.h"

namespace {

class KitMaskFilterTest : public KitTest {};

TEST_F(KitMaskFilterTest, DrawingLandsOnlyWhereTheMaskScreenHoldsZero) {
    // A 4 x 4 mask whose 2 x 2 middle is open.
    std::vector<std::uint8_t> bytes(16, 255);
    // In row-major order, bytes 5, 6, 9 and 10 are pixels (1,1), (2,1), (1,2) and (2,2).
    for (int i : {5, 6, 9, 10})
        bytes[i] = 0;
    const int mask = kit::MakeMask(4, 4, bytes.data());
    ASSERT_GE(mask, 0);
    int w = 0, h = 0;
    // 0 reports success, and the width is written through the pointer.
    EXPECT_EQ(kit::GetMaskSize(mask, &w, &h), 0);
    EXPECT_EQ(w, 4);

    kit::CreateMaskScreen();
    kit::SetUseMaskScreen(true);
    // Filling the mask screen with 1 blocks every pixel. Stamping the mask at (100,100) then opens
    // only (101..102, 101..102).
    kit::FillMaskScreen(1);
    kit::DrawMask(100, 100, mask, false);
    // The white square spans 96..107, so it covers the mask and more; only the four open pixels
    // should show.
    kit::DrawGraphic(96, 96, SolidGraphic(12, 12, 0xffffffff), true);
    kit::DrawBox(0, 0, 800, 480, kit::MakeColour(0, 255, 0), false);
    kit::SetUseMaskScreen(false);
    EXPECT_EQ(kit::ReadPixel(101, 101), 0xffffff);
    EXPECT_EQ(kit::ReadPixel(102, 102), 0xffffff);
    EXPECT_EQ(kit::ReadPixel(100, 100), 0);
    EXPECT_EQ(kit::ReadPixel(97, 97), 0);
    EXPECT_EQ(kit::ReadPixel(0, 0), 0);

    // Transparent mask drawing leaves the screen's bytes under the mask's zeros.
    kit::FillMaskScreen(0);
    // With transparency the mask's 255s are written and its zeros leave the 0 fill. So (200,200)
    // becomes blocked while (201..202, 201..202) stay open.
    kit::DrawMask(200, 200, mask, true);
    kit::SetUseMaskScreen(true);
    kit::DrawBox(200, 200, 204, 204, kit::MakeColour(255, 0, 0), true);
    kit::SetUseMaskScreen(false);
    EXPECT_EQ(kit::ReadPixel(201, 201), 0xff0000);
    EXPECT_EQ(kit::ReadPixel(200, 200), 0);
    // With masking off everything lands.
    kit::DrawBox(200, 200, 204, 204, kit::MakeColour(255, 0, 0), true);
    EXPECT_EQ(kit::ReadPixel(200, 200), 0xff0000);
}

TEST_F(KitMaskFilterTest, MonochromeTurnsColoursGrey) {
    const int g = SolidGraphic(2, 2, 0xffff0000);
    // Red's luma, 0.299 x 255, is 76.2, which gives 76, or 0x4c, in each channel.
    kit::FilterMonochrome(g, 0, 0);
    kit::DrawGraphic(0, 0, g, true);
    // Red's luma is 0.299 * 255.
    EXPECT_EQ(kit::ReadPixel(0, 0), 0x4c4c4c);
}

TEST_F(KitMaskFilterTest, ReduceAveragesBlocksIntoTheTopLeft) {
    // FilterReduce by 4 averages each 4 x 4 block of the 8 x 8 screen into one pixel of the 2 x 2
    // top-left result.
    const int screen = kit::MakeScreen(8, 8, false);
    kit::SetDrawTarget(screen);
    kit::DrawBox(0, 0, 2, 4, kit::MakeColour(200, 0, 0), true);  // left half of the top-left block
    kit::DrawBox(4, 4, 8, 8, kit::MakeColour(0, 0, 100), true);
    kit::FilterReduce(screen, screen, 4);
    // Eight of the block's sixteen pixels are red 200, so the average is 100, or 0x64.
    EXPECT_EQ(kit::ReadPixel(0, 0), 0x640000);  // half red
    // Pixel (1,1) is the bottom-right block, all blue 100.
    EXPECT_EQ(kit::ReadPixel(1, 1), 0x000064);
    EXPECT_EQ(kit::ReadPixel(1, 0), 0);
    EXPECT_EQ(kit::ReadPixel(5, 5), 0x000064);  // outside the result: untouched
}

TEST_F(KitMaskFilterTest, GaussianBlurSpreadsAnEdge) {
    const int screen = kit::MakeScreen(40, 8, false);
    kit::SetDrawTarget(screen);
    kit::DrawBox(20, 0, 40, 8, kit::MakeColour(255, 255, 255), true);
    kit::FilterGaussianBlur(screen, 8, 200);
    // Masking with 0xff takes the blue channel.
    const long inside = kit::ReadPixel(19, 4) & 0xff, outside = kit::ReadPixel(20, 4) & 0xff;
    EXPECT_GT(inside, 0);
    EXPECT_LT(outside, 255);
    EXPECT_GT(kit::ReadPixel(17, 4) & 0xff, 0);
    EXPECT_EQ(kit::ReadPixel(0, 4), 0);  // far away: untouched
    EXPECT_EQ(kit::ReadPixel(39, 4), 0xffffff);
    // Symmetric about the edge.
    EXPECT_NEAR(inside + outside, 255, 2);
}

}  // namespace
