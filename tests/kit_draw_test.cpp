#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app_png_fixture.h"
#include "app_temp_dir.h"
#include "kit_fixture.h"

namespace {

constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff,
                        kWhite = 0xffffffff;

class KitDrawTest : public KitTest {
  protected:
    // A 2 x 2 picture: red green / blue white.
    int Quad() {
        const int work = kit::MakeWorkImage(2, 2);
        const std::uint32_t colours[4] = {kRed, kGreen, kBlue, kWhite};
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t c = colours[i];
            kit::WriteWorkImagePixel(work, i % 2, i / 2, (c >> 16) & 0xff, (c >> 8) & 0xff,
                                     c & 0xff, 255);
        }
        const int g = kit::MakeGraphicFromWorkImage(work);
        kit::DeleteWorkImage(work);
        return g;
    }
    static long Rgb(std::uint32_t argb) { return argb & 0xffffff; }
};

TEST_F(KitDrawTest, DrawsPicturesUnscaledMirroredStretchedAndRotated) {
    const int q = Quad();
    ASSERT_GE(q, 0);
    int w = 0, h = 0;
    EXPECT_EQ(kit::GetGraphicSize(q, &w, &h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);

    kit::DrawGraphic(10, 20, q, true);
    kit::DrawGraphicMirrored(30, 20, q, true);
    kit::DrawGraphicStretched(50, 20, 54, 24, q, true);
    // Scaled 2x about the centre (101, 101): covers 99..102 in both directions.
    kit::DrawGraphicRotated(101, 101, 2.0, 0.0, q, true, false);
    // Half a turn puts white top-left.
    kit::DrawGraphicRotated(201, 101, 2.0, M_PI, q, true, false);

    struct Probe {
        int x, y;
        std::uint32_t colour;
    } probes[] = {
        {10, 20, kRed},     {11, 20, kGreen}, {10, 21, kBlue},  {11, 21, kWhite},
        {12, 20, 0},        {30, 20, kGreen}, {31, 20, kRed},   {30, 21, kWhite},
        {50, 20, kRed},     {51, 21, kRed},   {52, 20, kGreen}, {53, 23, kWhite},
        {54, 20, 0},        {99, 99, kRed},   {100, 100, kRed}, {101, 99, kGreen},
        {102, 102, kWhite}, {98, 99, 0},      {103, 99, 0},     {199, 99, kWhite},
        {202, 102, kRed},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(kit::ReadPixel(p.x, p.y), Rgb(p.colour)) << p.x << "," << p.y;
    }
    EXPECT_EQ(kit::ReadPixel(800, 0), -1);
    EXPECT_EQ(kit::ReadPixel(0, -1), -1);
}

TEST_F(KitDrawTest, BrightnessMultipliesEverythingDrawn) {
    const int white = SolidGraphic(4, 4, kWhite);
    kit::SetDrawBright(128, 255, 0);
    kit::DrawGraphic(0, 0, white, true);
    kit::DrawBox(10, 0, 14, 4, kit::MakeColour(255, 255, 255), true);
    kit::DrawLine(20, 0, 20, 4, kit::MakeColour(255, 255, 255));
    kit::SetDrawBright(255, 255, 255);
    kit::DrawGraphic(30, 0, white, true);
    EXPECT_EQ(kit::ReadPixel(1, 1), 0x80ff00);
    EXPECT_EQ(kit::ReadPixel(11, 1), 0x80ff00);
    EXPECT_EQ(kit::ReadPixel(20, 2), 0x80ff00);
    EXPECT_EQ(kit::ReadPixel(31, 1), 0xffffff);
}

TEST_F(KitDrawTest, StretchedDrawsReachingPastTheTargetKeepTheirPixels) {
    const int q = Quad();
    // Ten times enlarged at the bottom-right corner: only red's block shows.
    kit::DrawGraphicStretched(790, 470, 810, 490, q, false);
    EXPECT_EQ(kit::ReadPixel(790, 470), Rgb(kRed));
    EXPECT_EQ(kit::ReadPixel(799, 479), Rgb(kRed));
    EXPECT_EQ(kit::ReadPixel(789, 470), 0);
    // Mirrored and half off the left edge: the right half shows the left column.
    kit::DrawGraphicStretched(10, 0, -10, 20, q, true);
    EXPECT_EQ(kit::ReadPixel(0, 0), Rgb(kRed));
    EXPECT_EQ(kit::ReadPixel(9, 9), Rgb(kRed));
    EXPECT_EQ(kit::ReadPixel(5, 15), Rgb(kBlue));
    EXPECT_EQ(kit::ReadPixel(10, 5), 0);
}

TEST_F(KitDrawTest, BlendsWithOpacityAndHonoursTransparency) {
    // Half-transparent white: blended with transparency, copied without.
    const int half = SolidGraphic(4, 4, 0x80ffffff);
    kit::DrawGraphic(0, 0, half, true);
    kit::DrawGraphic(10, 0, half, false);
    const long blended = kit::ReadPixel(1, 1) & 0xff;
    EXPECT_NEAR(blended, 128, 2);
    EXPECT_EQ(kit::ReadPixel(11, 1), 0xffffff);

    kit::SetDrawBlendMode(kit::kBlendAlpha, 64);
    kit::DrawBox(20, 0, 30, 10, kit::MakeColour(255, 255, 255), true);
    kit::DrawGraphic(40, 0, SolidGraphic(4, 4, kWhite), true);
    kit::SetDrawBlendMode(kit::kBlendNone, 255);
    EXPECT_NEAR(kit::ReadPixel(25, 5) & 0xff, 64, 2);
    EXPECT_NEAR(kit::ReadPixel(41, 1) & 0xff, 64, 2);
    // The box's right and bottom edges are exclusive.
    EXPECT_EQ(kit::ReadPixel(30, 5), 0);
    EXPECT_EQ(kit::ReadPixel(25, 10), 0);
}

// The mosaic enlarges a whole screen eight times; only the top-left corner lands
// in the window, pixel blocks of exactly eight.
TEST_F(KitDrawTest, StretchingFarPastTheTargetKeepsBlocksExact) {
    const int screen = kit::MakeScreen(800, 480, false);
    ASSERT_GE(screen, 0);
    ASSERT_EQ(kit::SetDrawTarget(screen), 0);
    kit::DrawBox(0, 0, 100, 60, kit::MakeColour(0, 0, 255), true);
    kit::DrawBox(1, 0, 2, 1, kit::MakeColour(255, 0, 0), true);
    kit::DrawBox(99, 59, 100, 60, kit::MakeColour(0, 255, 0), true);
    ASSERT_EQ(kit::SetDrawTarget(kit::kBackBuffer), 0);
    kit::DrawGraphicStretched(0, 0, 6400, 3840, screen, false);
    struct Probe {
        int x, y;
        long rgb;
    } probes[] = {
        {0, 0, 0x0000ff},     {7, 7, 0x0000ff},     {8, 0, 0xff0000},
        {15, 7, 0xff0000},    {16, 0, 0x0000ff},    {8, 8, 0x0000ff},
        {791, 471, 0x0000ff}, {792, 472, 0x00ff00}, {799, 479, 0x00ff00},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(kit::ReadPixel(p.x, p.y), p.rgb) << p.x << "," << p.y;
    }
    kit::DeleteGraphic(screen);
}

// Pictures drawn at twice their size, however they are drawn, give the same
// pixels on every draw (the first and the later ones take different ways
// through the kit), and a change to the picture shows on every draw after it.
TEST_F(KitDrawTest, PicturesDrawnAtTwiceTheirSizeKeepTheirPixelsFromDrawToDraw) {
    // Opaque, clear and partly transparent pixels; the partly transparent
    // ones off the middle, so that mirroring moves them.
    constexpr int kW = 5, kH = 4;
    const std::uint32_t colours[kW * kH] = {
        kRed,   0,      kWhite, 0x80ffffff, kGreen,      // row 0
        kGreen, kBlue,  0,      kRed,       0x4000ff00,  // row 1
        0,      kWhite, kRed,   0xc0ff0000, kBlue,       // row 2
        kBlue,  kGreen, 0,      kWhite,     kRed,        // row 3
    };
    const int work = kit::MakeWorkImage(kW, kH);
    for (int i = 0; i < kW * kH; ++i) {
        const std::uint32_t c = colours[i];
        kit::WriteWorkImagePixel(work, i % kW, i / kW, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff,
                                 c >> 24);
    }
    const int picture = kit::MakeGraphicFromWorkImage(work);
    kit::DeleteWorkImage(work);
    ASSERT_GE(picture, 0);

    // The picture lands on 10..19 x 10..17, over a grey backdrop.
    const auto drawAndRead = [&](const std::function<void()>& draw) {
        kit::DrawBox(0, 0, 30, 30, kit::MakeColour(90, 90, 90), true);
        draw();
        std::vector<std::int64_t> pixels;
        for (int y = 8; y < 20; ++y) {
            for (int x = 8; x < 22; ++x)
                pixels.push_back(kit::ReadPixel(x, y));
        }
        return pixels;
    };
    const auto stretched = [&](int x1, int y1, int x2, int y2, bool transparent) {
        return [=] { kit::DrawGraphicStretched(x1, y1, x2, y2, picture, transparent); };
    };
    struct Case {
        const char* how;
        std::function<void()> draw;
        bool plainColours;  // opaque pixels show their own colour
    } cases[] = {
        {"upright", stretched(10, 10, 20, 18, true), true},
        {"mirrored", stretched(20, 10, 10, 18, true), true},
        {"upside down", stretched(10, 18, 20, 10, true), true},
        {"turned both ways", stretched(20, 18, 10, 10, true), true},
        {"rotated by nothing, mirrored",
         [&] { kit::DrawGraphicRotated(15, 14, 2.0, 0.0, picture, true, true); }, true},
        {"without transparency", stretched(10, 10, 20, 18, false), true},
        {"at half opacity",
         [&] {
             kit::SetDrawBlendMode(kit::kBlendAlpha, 128);
             kit::DrawGraphicStretched(10, 10, 20, 18, picture, true);
             kit::SetDrawBlendMode(kit::kBlendNone, 0);
         },
         false},
        {"added",
         [&] {
             kit::SetDrawBlendMode(kit::kBlendAdd, 200);
             kit::DrawGraphicStretched(20, 10, 10, 18, picture, true);
             kit::SetDrawBlendMode(kit::kBlendNone, 0);
         },
         false},
        {"darkened",
         [&] {
             kit::SetDrawBright(128, 255, 0);
             kit::DrawGraphicStretched(10, 10, 20, 18, picture, true);
             kit::SetDrawBright(255, 255, 255);
         },
         false},
    };
    int changes = 0;
    for (const Case& c : cases) {
        // The top-left pixel changes before each way of drawing.
        const kit::Colour changed = kit::MakeColour(0x12, 0x34, 0x40 + changes++);
        ASSERT_EQ(kit::SetDrawTarget(picture), 0);
        kit::DrawBox(0, 0, 1, 1, changed, true);
        ASSERT_EQ(kit::SetDrawTarget(kit::kBackBuffer), 0);

        const std::vector<std::int64_t> first = drawAndRead(c.draw);
        if (c.plainColours) {
            EXPECT_EQ(std::count(first.begin(), first.end(), std::int64_t{changed}), 4) << c.how;
        }
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(drawAndRead(c.draw), first) << c.how << ", draw " << again + 2;
    }
    kit::DeleteGraphic(picture);
}

TEST_F(KitDrawTest, OffScreenTargetsAndPresentedFrame) {
    const int screen = kit::MakeScreen(800, 480, false);
    ASSERT_GE(screen, 0);
    ASSERT_EQ(kit::SetDrawTarget(screen), 0);
    EXPECT_EQ(kit::GetDrawTarget(), screen);
    kit::DrawBox(0, 0, 10, 10, kit::MakeColour(0, 0, 255), true);
    EXPECT_EQ(kit::ReadPixel(5, 5), 0x0000ff);
    ASSERT_EQ(kit::SetDrawTarget(kit::kBackBuffer), 0);
    EXPECT_EQ(kit::ReadPixel(5, 5), 0);
    // Drawn enlarged without transparency, as the mosaic effect does.
    kit::DrawGraphicStretched(0, 0, 1600, 960, screen, false);
    EXPECT_EQ(kit::ReadPixel(19, 19), 0x0000ff);
    EXPECT_EQ(kit::ReadPixel(20, 20), 0);

    ASSERT_EQ(kit::Present(), 0);
    EXPECT_EQ(kit::ClearDrawScreen(), 0);
    EXPECT_EQ(kit::ReadPixel(5, 5), 0);
    EXPECT_EQ(kit::testing::ReadPresentedPixel(5, 5), 0x0000ff);
    EXPECT_EQ(kit::testing::ReadPresentedPixel(-1, 5), -1);
    const std::string shot = ::testing::TempDir() + "kit_shot.png";
    ASSERT_TRUE(kit::testing::SaveScreenshot(shot));
    const int loaded = kit::LoadGraphic(shot.c_str());
    int w = 0, h = 0;
    EXPECT_EQ(kit::GetGraphicSize(loaded, &w, &h), 0);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    kit::DrawGraphic(0, 0, loaded, true);
    EXPECT_EQ(kit::ReadPixel(5, 5), 0x0000ff);

    // Deleting the current target falls back to the back buffer.
    kit::SetDrawTarget(screen);
    kit::DeleteGraphic(screen);
    EXPECT_EQ(kit::GetDrawTarget(), kit::kBackBuffer);
    EXPECT_EQ(kit::SetDrawTarget(screen), -1);
}

TEST_F(KitDrawTest, LoadsCellsOfAPictureGrid) {
    const std::string path = ::testing::TempDir() + "kit_grid.png";
    // Build a 4 x 2 picture of two cells via a screenshot of drawn boxes.
    kit::DrawBox(0, 0, 2, 2, kit::MakeColour(255, 0, 0), true);
    kit::DrawBox(2, 0, 4, 2, kit::MakeColour(0, 255, 0), true);
    kit::Present();
    ASSERT_TRUE(kit::testing::SaveScreenshot(path));
    int cells[3];
    EXPECT_EQ(kit::LoadDivGraphic(path.c_str(), 2, 2, 1, 2, 2, cells), 0);
    kit::ClearDrawScreen();
    kit::DrawGraphic(100, 100, cells[1], true);
    EXPECT_EQ(kit::ReadPixel(100, 100), 0x00ff00);
    // A grid that does not fit gives no cells at all.
    EXPECT_EQ(kit::LoadDivGraphic(path.c_str(), 3, 3, 1, 400, 2, cells), -1);
    EXPECT_EQ(cells[0], -1);
    EXPECT_EQ(cells[2], -1);
}

// A picture tells the alpha it was made with, pixel by pixel, without being
// read back; beside it nothing shows; once drawn into, it no longer knows.
TEST_F(KitDrawTest, PicturesTellTheAlphaTheyWereMadeWith) {
    const int work = kit::MakeWorkImage(3, 2);
    kit::FillWorkImage(work, 10, 20, 30, 0);
    kit::WriteWorkImagePixel(work, 1, 0, 10, 20, 30, 255);
    kit::WriteWorkImagePixel(work, 2, 1, 10, 20, 30, 100);
    const int picture = kit::MakeGraphicFromWorkImage(work);
    kit::DeleteWorkImage(work);
    ASSERT_GE(picture, 0);
    EXPECT_EQ(kit::GraphicAlphaAt(picture, 0, 0), 0);
    EXPECT_EQ(kit::GraphicAlphaAt(picture, 1, 0), 255);
    EXPECT_EQ(kit::GraphicAlphaAt(picture, 2, 1), 100);
    EXPECT_EQ(kit::GraphicAlphaAt(picture, 3, 0), 0);
    EXPECT_EQ(kit::GraphicAlphaAt(picture, -1, 1), 0);
    EXPECT_EQ(kit::GraphicAlphaAt(-1, 0, 0), -1);

    ASSERT_EQ(kit::SetDrawTarget(picture), 0);
    kit::SetDrawTarget(kit::kBackBuffer);
    EXPECT_EQ(kit::GraphicAlphaAt(picture, 1, 0), -1);
    kit::DeleteGraphic(picture);
    EXPECT_EQ(kit::GraphicAlphaAt(picture, 1, 0), -1);
}

TEST_F(KitDrawTest, BrokenFilesAndStaleHandlesAreHarmless) {
    const std::string junk = WriteTempFile("kit_junk.png", "\x89PNG\r\n\x1a\nnot really a png");
    EXPECT_EQ(kit::LoadGraphic(junk.c_str()), -1);
    EXPECT_EQ(kit::LoadWorkImage(junk.c_str()), -1);
    // A header announcing 100000 x 100000 pixels is refused before decoding.
    static const char kHugeHeader[] =
        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0";
    const std::string huge(kHugeHeader, sizeof kHugeHeader - 1);
    EXPECT_EQ(kit::LoadGraphic(WriteTempFile("kit_huge.png", huge).c_str()), -1);
    // Found by fuzzing: a picture of another format whose header claimed a
    // size of petabytes, which its decoder tried to allocate. Only PNG is read.
    static const char kXcf[] =
        "gimp xcf I\x1b\xd0M\xc7\t\xd0\rL\x02I\x1b\xd0M\t\xd0\rL\x02"
        "I\x1b\xd0M\xc7\x45\xf0\x65\0\0\0\0IB`\x82";
    const std::string xcf = WriteTempFile("kit_huge.xcf", std::string(kXcf, sizeof kXcf - 1));
    EXPECT_EQ(kit::LoadGraphic(xcf.c_str()), -1);
    EXPECT_EQ(kit::LoadWorkImage(xcf.c_str()), -1);
    // Found by fuzzing: a PNG chunk claiming a gigabyte past the file's end
    // kept the loader reading nothing for a minute. Chunks must lie inside the file.
    const std::string sound = ::testing::TempDir() + "kit_sound.png";
    pngfixture::WriteSolid(sound, 48, 48, {1, 2, 3, 255});
    const std::string bytes = testdir::ReadFile(sound);
    ASSERT_EQ(bytes.compare(37, 4, "IDAT"), 0);
    std::string claims = bytes;
    claims.replace(33, 4, std::string("\x46\x00\x00\x07", 4));
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } chunks[] = {{"as written", bytes, true},
                  {"IDAT claims a gigabyte", claims, false},
                  {"cut short", bytes.substr(0, bytes.size() - 10), false}};
    for (const auto& c : chunks) {
        const int g = kit::LoadGraphic(WriteTempFile("kit_chunks.png", c.bytes).c_str());
        EXPECT_EQ(g >= 0, c.loads) << c.name;
        kit::DeleteGraphic(g);
    }
    EXPECT_EQ(kit::LoadGraphic("data\\missing.png"), -1);

    const int g = SolidGraphic(2, 2, kWhite);
    kit::DeleteGraphic(g);
    const int other = SolidGraphic(2, 2, kRed);  // may reuse the slot
    EXPECT_NE(other, g);
    kit::DrawGraphic(0, 0, g, true);
    kit::DrawGraphic(0, 0, -1, true);
    kit::DeleteGraphic(g);
    EXPECT_EQ(kit::GetGraphicSize(g, nullptr, nullptr), -1);
    EXPECT_EQ(kit::GetGraphicSize(other, nullptr, nullptr), 0);
    EXPECT_EQ(kit::ReadPixel(0, 0), 0);
    kit::FilterMonochrome(-1, 0, 0);
    kit::FilterGaussianBlur(g, 8, 200);
    kit::FilterReduce(-1, other, 2);
}

// Coordinates anywhere in the int range draw what shows of them, with no
// overflow on the way; ordinary drawing is the same as ever.
TEST_F(KitDrawTest, CoordinatesAtTheEndsOfTheIntRange) {
    const kit::Colour red = kit::MakeColour(255, 0, 0), green = kit::MakeColour(0, 255, 0);
    kit::ClearDrawScreen();
    kit::DrawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, red, true);
    EXPECT_EQ(kit::ReadPixel(0, 0), 0xff0000);
    EXPECT_EQ(kit::ReadPixel(799, 479), 0xff0000);
    kit::DrawBox(INT_MAX, 10, INT_MIN, 20, green, true);  // reversed corners
    EXPECT_EQ(kit::ReadPixel(400, 15), 0x00ff00);
    EXPECT_EQ(kit::ReadPixel(400, 20), 0xff0000);
    // Lines keep their course through the target however far their ends lie.
    kit::ClearDrawScreen();
    kit::DrawLine(INT_MIN, 100, INT_MAX, 100, red);
    kit::DrawLine(300, INT_MIN, 300, INT_MAX, green);
    kit::DrawLine(-1000000000, -1000000000, 1000000000, 1000000000, green);  // the diagonal
    EXPECT_EQ(kit::ReadPixel(0, 100), 0xff0000);
    EXPECT_EQ(kit::ReadPixel(799, 100), 0xff0000);
    EXPECT_EQ(kit::ReadPixel(300, 5), 0x00ff00);
    EXPECT_EQ(kit::ReadPixel(200, 200), 0x00ff00);
    EXPECT_EQ(kit::ReadPixel(200, 201), 0);
    // Pictures: far off draws nothing, a stretch over the whole range is not
    // drawn (it would need an absurd scratch surface), the ordinary draw stays.
    const int quad = Quad();
    kit::ClearDrawScreen();
    kit::DrawGraphic(INT_MAX, INT_MAX, quad, false);
    kit::DrawGraphic(INT_MIN, INT_MIN, quad, false);
    kit::DrawGraphicMirrored(INT_MAX - 1, 0, quad, false);
    kit::DrawGraphicStretched(INT_MIN, INT_MIN, INT_MAX, INT_MAX, quad, false);
    kit::DrawGraphicStretched(INT_MAX, INT_MAX, INT_MIN, INT_MIN, quad, false);
    EXPECT_EQ(kit::ReadPixel(400, 240), 0);
    kit::DrawGraphic(10, 10, quad, false);
    EXPECT_EQ(kit::ReadPixel(11, 11), Rgb(kWhite));
    kit::DeleteGraphic(quad);
}

TEST_F(KitDrawTest, WorkImagesCopyClippedAndReadBack) {
    const int a = kit::MakeWorkImage(4, 4);
    const int b = kit::MakeWorkImage(3, 3);
    kit::FillWorkImage(a, 10, 20, 30, 255);
    kit::FillWorkImage(b, 0, 0, 0, 0);
    kit::WriteWorkImagePixel(a, 3, 3, 1, 2, 3, 4);
    // Copy 4 x 4 to (1, 1) of a 3 x 3 image: only 2 x 2 lands.
    kit::CopyWorkImageRect(a, 0, 0, 4, 4, b, 1, 1);
    int r, g, bl, al;
    EXPECT_EQ(kit::ReadWorkImagePixel(b, 0, 0, &r, &g, &bl, &al), 0);
    EXPECT_EQ(al, 0);
    EXPECT_EQ(kit::ReadWorkImagePixel(b, 2, 2, &r, &g, &bl, &al), 0);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(al, 255);
    // A destination corner off the image moves the source corner with it.
    kit::CopyWorkImageRect(a, 2, 2, 2, 2, b, -1, -1);
    EXPECT_EQ(kit::ReadWorkImagePixel(b, 0, 0, &r, &g, &bl, &al), 0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(al, 4);
    EXPECT_EQ(kit::ReadWorkImagePixel(b, 3, 0, &r, &g, &bl, &al), -1);
    int w = 0, h = 0;
    EXPECT_EQ(kit::GetWorkImageSize(b, &w, &h), 0);
    EXPECT_EQ(w * 10 + h, 33);
    kit::DeleteWorkImage(a);
    EXPECT_EQ(kit::GetWorkImageSize(a, &w, &h), -1);
    EXPECT_EQ(kit::MakeGraphicFromWorkImage(a), -1);
}

}  // namespace
