/*
 * Drives the animation reader and player through lines given in memory, files on disk and frames
 * built by hand. IMG adds one picture with its own duration, and IMGS cuts a sheet into count
 * frames of duration 10. TIME values overwrite frame durations by position, wherever in the text
 * they appear. frameAt maps a time onto one frame of a range, looping over that range, and release
 * or destruction empties the frames and gives back their picture handles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_png_fixture.h"
#include "app_temp_dir.h"
#include "assets/animation.h"
#include "kit_fixture.h"

namespace {

std::vector<int> Durations(const assets::Animation& animation) {
    std::vector<int> durations;
    for (const assets::AnimationFrame& frame : animation.frames()) {
        durations.push_back(frame.duration);
    }
    return durations;
}

TEST(AssetsAnimation, ReadsFramesAndTimes) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int> durations;
    };
    // In the TIME case the values 3, 5 and 1 land on the two sheet frames and the IMG frame in
    // that order, and 8 finds no frame left. A line that fails to parse, such as a zero or
    // negative sheet value or a word for a number, adds nothing, and the lines after it are still
    // read.
    const Case cases[] = {
        {"only TIME lines", {"TIME 5", "TIME 6"}, {}},
        {"sheet of six on a 4 x 2 grid", {"IMGS s.png 16 16 4 2 6"}, {10, 10, 10, 10, 10, 10}},
        {"single pictures keep their own duration", {"IMG a.png 4", "IMG b.png 7"}, {4, 7}},
        {"TIME replaces durations in order, extras ignored",
         {"TIME 3", "IMGS s.png 8 8 2 1 2", "IMG c.png 9", "TIME 5", "TIME 1", "TIME 8"},
         {3, 5, 1}},
        {"fewer TIME values than frames", {"IMG a.png 4", "IMG b.png 7", "TIME 2"}, {2, 7}},
        {"tabs and runs of spaces separate", {"IMG\t a.png \t 12  extra"}, {12}},
        {"zero in a sheet line ignores it", {"IMGS s.png 16 0 4 2 6", "IMG a.png 2"}, {2}},
        {"negative count ignores it", {"IMGS s.png 16 16 4 2 -6"}, {}},
        {"too few tokens", {"IMGS s.png 16 16 4 2", "IMG a.png", "TIME"}, {}},
        {"kinds are case-sensitive", {"img a.png 3", "Imgs s.png 1 1 1 1 1"}, {}},
        {"comments and blank lines", {"# frames", "", "   ", "IMG a.png 3"}, {3}},
        {"number followed by letters", {"IMG a.png 6fps"}, {6}},
        {"word instead of a number skips the line", {"IMG a.png slow", "TIME x"}, {}},
        {"count beyond the grid still adds count frames",
         {"IMGS s.png 5 3 4 2 10"},
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets::Animation animation;
        animation.loadLines("data\\images\\test.anim", c.lines);
        EXPECT_EQ(Durations(animation), c.durations);
        // totalDuration must match the sum of the expected durations, for example 3 + 5 + 1 = 9 in
        // the TIME case.
        int sum = 0;
        for (int d : c.durations)
            sum += d;
        EXPECT_EQ(animation.totalDuration(), sum);
    }
}

TEST(AssetsAnimation, HostileSheetsStayBounded) {
    assets::Animation animation;
    // Each line asks for 2147483647 frames on a 65535 x 65535 grid. The reader must stop at 4096
    // frames rather than allocate them all, and the IMG line at the end finds the animation
    // already full.
    std::vector<std::string> lines(100, "IMGS s.png 1 1 65535 65535 2147483647");
    lines.push_back("IMG a.png 3");
    animation.loadLines("x.anim", lines);
    // The first line fills the animation to its limit; nothing more fits.
    EXPECT_EQ(animation.frames().size(), 4096u);
}

// Sheets on disk: cells inside the grid get pictures, cells beyond it are
// frames without one, and a grid whose size only fits by overflowing loads
// nothing (and reads nothing past the picture).
class AnimationSheetTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // 4 x 2 cells of 5 x 3 pixels; the single pixel as the one-pixel sheet.
        pngfixture::WriteSolid(folder_.path() / "sheet.png", 20, 6, {200, 100, 50, 255});
        // The sheet is 20 x 6, so cells of 5 x 3 give exactly 4 columns and 2 rows, which is 8
        // cells that can have a picture.
        pngfixture::WriteSolid(folder_.path() / "dot.png", 1, 1, {9, 9, 9, 255});
    }
    struct Frames {
        std::size_t count = 0;
        std::vector<bool> pictured;  // per frame: a handle of a live picture
        int total = 0;
    };
    // Writes the line with a CR LF ending and loads it through the path constructor. For each
    // frame it records whether the handle names a live picture, and it checks that a handle of -1
    // and a width of 0 always go together.
    static Frames Read(const std::string& line) {
        testdir::WriteFile("cut.anim", line + "\r\n");
        const int before = kit::testing::CountHandles().graphics;
        Frames out;
        {
            // The animation lives only in this block, so its destructor has run before the handle
            // count is taken again.
            assets::Animation animation("cut.anim");
            out.count = animation.frames().size();
            for (const assets::AnimationFrame& frame : animation.frames()) {
                int w = 0, h = 0;
                const bool live = kit::GetGraphicSize(frame.handle, &w, &h) == 0;
                EXPECT_EQ(live, frame.handle >= 0);
                EXPECT_EQ(frame.width, live ? w : 0);
                out.pictured.push_back(live);
            }
            out.total = animation.totalDuration();
        }
        // Every picture taken is released with the animation.
        EXPECT_EQ(kit::testing::CountHandles().graphics, before);
        return out;
    }
    testdir::ScopedWorkDir folder_;
};

TEST_F(AnimationSheetTest, CellsBeyondTheGridAreFramesWithoutPicture) {
    const Frames f = Read("IMGS sheet.png 5 3 4 2 10");
    ASSERT_EQ(f.count, 10u);
    EXPECT_EQ(f.total, 100);
    // 10 frames at the default 10 give 100. The grid holds 4 x 2 = 8 cells, so frames 8 and 9 are
    // timed but have no picture.
    const std::vector<bool> expected = {true, true, true, true,  true,
                                        true, true, true, false, false};
    EXPECT_EQ(f.pictured, expected);
}

TEST_F(AnimationSheetTest, GridsThatOnlyFitByOverflowingLoadNothing) {
    struct Case {
        const char* line;
        std::size_t frames;
    };
    // Every case keeps its frame count, capped at 4096 in the third, while no frame gets a
    // picture. For example 429496730 x 5 = 2147483650 and 858993460 x 5 = 4294967300, and both
    // exceed a 32-bit int.
    const Case cases[] = {
        // 5 columns of 429496730 pixels wrap to a negative width in 32 bits.
        {"IMGS sheet.png 429496730 1 5 1 5", 5},
        {"IMGS sheet.png 1 858993460 1 5 5", 5},
        {"IMGS dot.png 1 1 2000000 2000000 2147483647", 4096},
        {"IMGS dot.png 2147483647 2147483647 2147483647 2147483647 3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Frames f = Read(c.line);
        EXPECT_EQ(f.count, c.frames);
        EXPECT_EQ(std::count(f.pictured.begin(), f.pictured.end(), true), 0);
    }
}

TEST(AssetsAnimation, MissingFileGivesNoFrames) {
    assets::Animation animation("data\\images\\no-such-folder\\missing.anim");
    EXPECT_TRUE(animation.frames().empty());
    EXPECT_EQ(animation.frameAt(0), nullptr);
}

// Index of the frame frameAt answers, or -1 for none.
int FrameIndex(const assets::Animation& animation, std::uint32_t time, int first = -1,
               int last = -1) {
    // Subtracting frames().data() turns the returned pointer back into an index, which works
    // because frameAt points into that same vector.
    const assets::AnimationFrame* frame = animation.frameAt(time, first, last);
    return frame ? static_cast<int>(frame - animation.frames().data()) : -1;
}

TEST(AssetsAnimation, FrameAtPlaysTheRangeInALoop) {
    assets::Animation six;
    for (int i = 0; i < 6; ++i)
        six.addFrame(-1, 10);
    struct Case {
        std::uint32_t time;
        int first, last, expected;
    };
    // Six frames of 10 make a 60 loop, so 125 folds to 5, which is frame 0. last is exclusive, so
    // the range 1..3 loops frames 1 and 2 over 20. A last of 8 acts as the end, a first of 7 falls
    // back to the whole animation, and an empty or reversed range answers its first frame.
    // UINT32_MAX leaves 15, which gives frame 1 or frame 2.
    const Case cases[] = {
        {0, -1, -1, 0},        {9, -1, -1, 0},   {10, -1, -1, 1}, {59, -1, -1, 5},
        {60, -1, -1, 0},       {125, -1, -1, 0}, {0, 1, 3, 1},    {9, 1, 3, 1},
        {10, 1, 3, 2},         {19, 1, 3, 2},    {20, 1, 3, 1},   {0, 4, 8, 4},
        {15, 4, 8, 5},         {20, 4, 8, 4},    {0, 7, -1, 0},   {35, 7, -1, 3},
        {0, 3, 3, 3},          {30, 3, 3, 3},    {0, 2, 1, 2},    {UINT32_MAX, -1, -1, 1},
        {UINT32_MAX, 1, 3, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameIndex(six, c.time, c.first, c.last), c.expected)
            << "time " << c.time << " range " << c.first << ".." << c.last;
    }
}

TEST(AssetsAnimation, FrameAtWithDurationsThatAddUpToNothing) {
    assets::Animation zero;
    zero.addFrame(-1, 0);
    zero.addFrame(-1, 0);
    // The range 1..2 holds only frame 1, whose duration is 0. With no time to fold into, frameAt
    // answers the first frame of the range.
    EXPECT_EQ(FrameIndex(zero, 5, 1, 2), 1);
    assets::Animation cancelling;
    cancelling.addFrame(-1, 3);
    cancelling.addFrame(-1, 4);
    cancelling.addFrame(-1, -4);
    EXPECT_EQ(FrameIndex(cancelling, 7, 1, 3), 1);
    // The whole animation sums to 3 + 4 - 4 = 3, so the times 2 and 5 both fold to 2 and land in
    // frame 0.
    EXPECT_EQ(FrameIndex(cancelling, 2), 0);  // sum 3: the walk still answers
    EXPECT_EQ(FrameIndex(cancelling, 5), 0);
}

TEST(AssetsAnimation, ReleaseEmptiesTheFrames) {
    assets::Animation animation;
    animation.addFrame(-1, 4);
    animation.addFrame(-1, 6);
    EXPECT_EQ(animation.totalDuration(), 10);
    // release drops every frame, and the total falls back to 0 along with them.
    animation.release();
    EXPECT_TRUE(animation.frames().empty());
    EXPECT_EQ(animation.totalDuration(), 0);
}

}  // namespace
