// Nine-slice window pictures and masks, checked on pixels.
#include <gtest/gtest.h>

#include <string>

#include "app_png_fixture.h"
#include "app_temp_dir.h"
#include "assets/window_image.h"
#include "kit/graphics.h"
#include "kit/mask.h"
#include "kit/testing.h"
#include "kit/window.h"

namespace {

// Each test starts with a headless kit drawing to a cleared back buffer. TearDown switches mask
// drawing off before End, then also clears the global flag, so the next test never begins with
// masking on.
class WindowImage : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::EnableHeadless();
        ASSERT_EQ(kit::Init(), 0);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawScreen();
    }
    void TearDown() override {
        assets::SetMaskDrawing(false);
        kit::End();
        assets::maskDrawingOn = false;
    }
    testdir::ScopedWorkDir dir_;
};

// Every source pixel tells where it came from: red = cell * 20 + 10,
// green = column in the cell * 10 + 5, blue = row in the cell * 10 + 5.
pngfixture::Rgba Coded(int x, int y) {
    // Cells are 16 pixels, numbered row * 3 + column. For example (20, 40) lies in cell 7 and gets
    // red 150, green 45 and blue 85.
    const int cell = (y / 16) * 3 + x / 16;
    return {static_cast<std::uint8_t>(cell * 20 + 10), static_cast<std::uint8_t>(x % 16 * 10 + 5),
            static_cast<std::uint8_t>(y % 16 * 10 + 5), 255};
}

// Packs the colour as 0xRRGGBB, the form ReadPixel's results are compared in. For example, cell 4
// at (0, 11) gives red 90, green 5 and blue 115.
long Expect(int cell, int ox, int oy) {
    return (long{cell * 20 + 10} << 16) | (long{ox * 10 + 5} << 8) | (oy * 10 + 5);
}

// Corners are copied once; edges and centre repeat 16-pixel tiles starting from the top-left
// corner's inner edge, and the last tile is cut short before the far corner. At width 200 the span
// 16..183 is 10.5 tiles, so x = 183 is column (183 - 16) % 16 = 7 and x = 184 already belongs to
// corner cell 2. Height 104 works the same way: y = 87 is row 7 and y = 88 is corner cell 6.
TEST_F(WindowImage, TilesA48PixelSourceTo200x104) {
    pngfixture::Write("frame.png", 48, 48, Coded);
    assets::ImageRef image = assets::BuildWindowImage("frame.png", 200, 104);
    ASSERT_GE(image.handle, 0);
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 104);
    kit::DrawGraphic(0, 0, image.handle, false);

    struct Case {
        int x, y, cell, ox, oy;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},    {15, 15, 0, 15, 15}, {16, 0, 1, 0, 0},     {175, 0, 1, 15, 0},
        {176, 0, 1, 0, 0},  {183, 0, 1, 7, 0},   {184, 0, 2, 0, 0},    {199, 15, 2, 15, 15},
        {0, 16, 3, 0, 0},   {0, 79, 3, 0, 15},   {0, 80, 3, 0, 0},     {0, 87, 3, 0, 7},
        {0, 88, 6, 0, 0},   {199, 87, 5, 15, 7}, {100, 103, 7, 4, 15}, {199, 103, 8, 15, 15},
        {20, 20, 4, 4, 4},  {160, 75, 4, 0, 11}, {176, 72, 4, 8, 8},   {183, 87, 4, 15, 7},
        {100, 88, 7, 4, 0}, {184, 50, 5, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::ReadPixel(c.x, c.y), Expect(c.cell, c.ox, c.oy)) << c.x << ", " << c.y;
    }
    // Nothing is drawn past the requested width.
    EXPECT_EQ(kit::ReadPixel(200, 50), 0);  // nothing beyond the requested size
}

// Two cells each way leave room only for the four corner cells 0, 2, 6 and 8, with no edge or
// centre tiles between them.
TEST_F(WindowImage, SizesOfTwoCellsGiveJustTheCorners) {
    pngfixture::Write("frame.png", 50, 48, Coded);  // the last two columns are never used
    assets::ImageRef image = assets::BuildWindowImage("frame.png", 32, 32);
    ASSERT_GE(image.handle, 0);
    kit::DrawGraphic(0, 0, image.handle, false);
    EXPECT_EQ(kit::ReadPixel(0, 0), Expect(0, 0, 0));
    EXPECT_EQ(kit::ReadPixel(16, 0), Expect(2, 0, 0));
    EXPECT_EQ(kit::ReadPixel(31, 31), Expect(8, 15, 15));
    EXPECT_EQ(kit::ReadPixel(0, 16), Expect(6, 0, 0));
}

// A missing file, an undecodable one and a 2 x 2 picture too small for 16-pixel cells all give
// handle -1 and width 0.
TEST_F(WindowImage, UnusableSourcesGiveNoPicture) {
    testdir::WriteFile("broken.png", "not a picture at all");
    pngfixture::Write("tiny.png", 2, 2, Coded);
    for (const char* path : {"missing.png", "broken.png", "tiny.png"}) {
        const assets::ImageRef image = assets::BuildWindowImage(path, 100, 60);
        EXPECT_EQ(image.handle, -1) << path;
        EXPECT_EQ(image.width, 0) << path;
    }
}

// Writes the mask onto the mask screen at (0, 0), paints the whole window white
// through it and answers whether (x, y) was painted.
class MaskProbe {
  public:
    // Mask drawing is switched off again after the white box, so drawing afterwards is not masked.
    explicit MaskProbe(const assets::MaskRef& mask) {
        kit::CreateMaskScreen();
        kit::FillMaskScreen(0);
        kit::DrawMask(0, 0, mask.handle, false);
        assets::SetMaskDrawing(true);
        kit::DrawBox(0, 0, 800, 480, kit::MakeColour(255, 255, 255), true);
        assets::SetMaskDrawing(false);
    }
    bool painted(int x, int y) const { return kit::ReadPixel(x, y) == 0xffffff; }
};

// Black in the source opens the mask, while the grey frame and the white dot keep it closed. The
// dot repeats with each centre tile, so (176, 80), where a tile starts, stays closed and (177, 80)
// is open. Outside the mask's 200 x 104 the mask screen keeps its zero fill, and there the white
// gets through.
TEST_F(WindowImage, MaskOpensWhereTheSourceIsBlack) {
    // A grey frame with a black centre cell; one white dot marks each centre
    // tile's top-left corner so the tiling shows.
    pngfixture::Write("mask.png", 48, 48, [](int x, int y) -> pngfixture::Rgba {
        const bool centre = x >= 16 && x < 32 && y >= 16 && y < 32;
        if (!centre)
            return {90, 90, 90, 255};
        if (x == 16 && y == 16)
            return {255, 255, 255, 255};
        return {0, 0, 0, 0};  // alpha does not matter, only the colour
    });
    const assets::MaskRef mask = assets::BuildWindowMask("mask.png", 200, 104);
    ASSERT_GE(mask.handle, 0);
    EXPECT_EQ(mask.width, 200);
    EXPECT_EQ(mask.height, 104);
    const MaskProbe probe(mask);
    struct Case {
        int x, y;
        bool painted;
    };
    const Case cases[] = {
        {0, 0, false},    {15, 50, false},   {17, 17, true},  {16, 16, false},  {32, 16, false},
        {176, 80, false}, {177, 80, true},   {183, 87, true}, {184, 50, false}, {100, 88, false},
        {100, 87, true},  {199, 103, false}, {250, 50, true}, {50, 200, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probe.painted(c.x, c.y), c.painted) << c.x << ", " << c.y;
    }
}

// A missing source must not block anything: both far corners of the requested size are painted.
TEST_F(WindowImage, MaskOfAMissingSourceLetsEverythingThrough) {
    const assets::MaskRef mask = assets::BuildWindowMask("missing.png", 200, 104);
    const MaskProbe probe(mask);
    EXPECT_TRUE(probe.painted(0, 0));
    EXPECT_TRUE(probe.painted(199, 103));
}

}  // namespace
