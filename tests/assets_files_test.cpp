// Settings and animation files read from disk through the kit, with real pictures.
#include <gtest/gtest.h>

#include <string>

#include "app_png_fixture.h"
#include "app_temp_dir.h"
#include "assets/animation.h"
#include "assets/layout.h"
#include "kit/graphics.h"
#include "kit/testing.h"
#include "kit/window.h"

namespace {

class AssetFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::EnableHeadless();
        ASSERT_EQ(kit::Init(), 0);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::ClearDrawScreen();
    }
    // The layout values are globals, so they are reset here to keep one test's settings file from
    // reaching the next test.
    void TearDown() override {
        kit::End();
        assets::ResetLayoutSettings();
    }
    testdir::ScopedWorkDir dir_;
};

TEST_F(AssetFiles, SettingsFileOverridesTheDefaults) {
    struct Case {
        const char* name;
        std::string text;
        int viewSx, viewSy;
    };
    // With CR LF endings the later VIEW-SX 380 replaces 420. With LF-only endings the whole text
    // is one line, so only its first three tokens count and VIEW-SY keeps 250.
    const Case cases[] = {
        {"missing file", "", 400, 250},
        {"CR LF lines", "# layout\r\nVIEW-SX : 420\r\nVIEW-SY : 200\r\nVIEW-SX : 380\r\n", 380,
         200},
        {"LF-only lines read as one run", "VIEW-SX : 420\nVIEW-SY : 200\n", 420, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a data folder, so a file written by the previous case cannot be
        // read again, and the missing-file case depends on this.
        std::filesystem::remove_all("data");
        if (!c.text.empty())
            testdir::WriteFile("data/info/setup.txt", c.text);
        assets::ResetLayoutSettings();
        assets::LoadLayoutSettings();
        EXPECT_EQ(assets::VIEW_SX, c.viewSx);
        EXPECT_EQ(assets::VIEW_SY, c.viewSy);
    }
}

// Cell (column, row) of the sheet is filled with red = 40 * column + 20, green = 100 * row + 50.
long CellColour(int column, int row) {
    // Red sits in bits 16 to 23 and green in bits 8 to 15, with blue at 0. For example, column 3,
    // row 1 gives red 140 and green 150.
    return (long{40 * column + 20} << 16) | ((100 * row + 50) << 8);
}

TEST_F(AssetFiles, SheetCellsAreTakenRowByRow) {
    pngfixture::Write("data/images/test/sheet.png", 64, 32, [](int x, int y) {
        return pngfixture::Rgba{static_cast<std::uint8_t>(40 * (x / 16) + 20),
                                static_cast<std::uint8_t>(100 * (y / 16) + 50), 0, 255};
    });
    testdir::WriteFile("data/images/test/walk.anim",
                       "IMGS sheet.png 16 16 4 2 6\r\nTIME 6\r\nTIME 6\r\n");
    // The backslashed path places walk.anim in data/images/test, and sheet.png is found in that
    // same folder.
    assets::Animation walk("data\\images\\test\\walk.anim");
    ASSERT_EQ(walk.frames().size(), 6u);
    // The two TIME values replace the first two durations, and the other four frames keep the
    // sheet default of 10, which makes 52 in all.
    EXPECT_EQ(walk.totalDuration(), 6 + 6 + 4 * 10);
    const int cells[6][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 6; ++i) {
        const assets::AnimationFrame& frame = walk.frames()[i];
        ASSERT_GE(frame.handle, 0);
        EXPECT_EQ(frame.width, 16);
        EXPECT_EQ(frame.height, 16);
        // Frames are drawn 20 pixels apart and sampled at their centres. This shows that cells are
        // cut left to right, then top to bottom.
        kit::DrawGraphic(20 * i, 0, frame.handle, false);
        EXPECT_EQ(kit::ReadPixel(20 * i + 8, 8), CellColour(cells[i][0], cells[i][1]))
            << "frame " << i;
    }
}

TEST_F(AssetFiles, PathWithoutABackslashReadsFromTheWorkingFolder) {
    pngfixture::WriteSolid("dot.png", 3, 5, {9, 9, 9, 255});
    testdir::WriteFile("blink.anim", "IMG dot.png 4\r\nIMG missing.png 7\r\nIMG junk.png 2\r\n");
    // A PNG signature followed by garbage gives a file that exists but fails to decode, which is a
    // different failure from a missing file.
    testdir::WriteFile("junk.png", std::string("\x89PNG\r\n\x1a\n garbage", 17));
    assets::Animation blink("blink.anim");
    ASSERT_EQ(blink.frames().size(), 3u);
    EXPECT_GE(blink.frames()[0].handle, 0);
    EXPECT_EQ(blink.frames()[0].width, 3);
    EXPECT_EQ(blink.frames()[0].height, 5);
    for (int i : {1, 2}) {  // pictures that fail keep their place and duration
        EXPECT_EQ(blink.frames()[i].handle, -1);
        EXPECT_EQ(blink.frames()[i].width, 0);
    }
    // Failed pictures still count toward the total: 4 + 7 + 2 = 13.
    EXPECT_EQ(blink.totalDuration(), 13);
}

TEST_F(AssetFiles, LongAndOddLinesDoNotBreakTheReader) {
    pngfixture::WriteSolid("dot.png", 2, 2, {1, 2, 3, 255});
    std::string text = std::string(5000, 'x') + "\r\n";
    // A 5000-byte line and a line holding a NUL and high bytes come before the real lines. The
    // reader must get past them and still read IMG dot.png 5 as the first frame.
    text += std::string("\0\xff\xfe IMG", 8) + "\r\n";
    text += "IMG dot.png 5\r\nIMGS dot.png 1 1 2000000 2000000 2147483647\r\n";
    testdir::WriteFile("odd.anim", text);
    assets::Animation odd("odd.anim");
    ASSERT_GE(odd.frames().size(), 1u);
    EXPECT_EQ(odd.frames()[0].duration, 5);
    EXPECT_LE(odd.frames().size(), 4096u);
}

}  // namespace
