// Picture files larger than any the game needs are refused before they are
// read or decoded, and the pictures held at once stay within a budget.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_png_fixture.h"
#include "app_temp_dir.h"
#include "kit/kit.h"
#include "kit/text_file.h"
#include "kit_fixture.h"

namespace {

// Bytes this process has read from files so far.
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

class KitPictureLimits : public KitTest {
  protected:
    void TearDown() override {
        kit::testing::SetPictureBudget(0);
        KitTest::TearDown();
    }
    testdir::ScopedWorkDir dir_;
};

TEST_F(KitPictureLimits, SizesPastWhatTheGameNeedsAreRefusedBeforeDecoding) {
    const struct {
        int width, height;
        bool loads;
    } cases[] = {
        {6000, 600, true},    // four times the largest picture's side and pixels
        {6001, 1, false},     // a side too long
        {1, 6001, false},     // the other side
        {1801, 2000, false},  // too many pixels
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        ASSERT_TRUE(pngfixture::WriteBlank(name, c.width, c.height)) << name;
        const int picture = kit::LoadGraphic(name.c_str());
        EXPECT_EQ(picture >= 0, c.loads) << name;
        kit::DeleteGraphic(picture);
        const int work = kit::LoadWorkImage(name.c_str());
        EXPECT_EQ(work >= 0, c.loads) << name;
        kit::DeleteWorkImage(work);
    }
}

TEST_F(KitPictureLimits, AFileLargerThanAnyPictureIsRefusedUnread) {
    // A sound PNG header, then 100 MB that cost no disk.
    pngfixture::WriteSolid("huge.png", 16, 16, {1, 2, 3, 255});
    std::filesystem::resize_file("huge.png", 100 * 1024 * 1024);
    const long long before = BytesRead();
    EXPECT_EQ(kit::LoadGraphic("huge.png"), -1);
    EXPECT_EQ(kit::LoadWorkImage("huge.png"), -1);
    std::string bytes, why;
    EXPECT_FALSE(kit::ReadRegularFile("huge.png", 1024, &bytes, &why));
    EXPECT_EQ(why, "larger than 1024 bytes");
    EXPECT_LT(BytesRead() - before, 64 * 1024);
}

TEST_F(KitPictureLimits, PicturesPastTheBudgetReadAsMissing) {
    pngfixture::WriteSolid("tile.png", 20, 20, {9, 9, 9, 255});
    constexpr long long kPicture = 20 * 20 * 5;  // colour and alpha
    constexpr long long kWork = 20 * 20 * 4;
    kit::testing::SetPictureBudget(5 * kPicture);
    const long long start = kit::testing::PictureBytes();
    ASSERT_EQ(start, 0);
    int pictures[5];
    for (int& picture : pictures) {
        picture = kit::LoadGraphic("tile.png");
        ASSERT_GE(picture, 0);
    }
    EXPECT_EQ(kit::testing::PictureBytes(), 5 * kPicture);
    EXPECT_EQ(kit::LoadGraphic("tile.png"), -1);
    EXPECT_EQ(kit::LoadWorkImage("tile.png"), -1);
    EXPECT_EQ(kit::MakeScreen(20, 20, true), -1);
    EXPECT_EQ(kit::MakeWorkImage(20, 20), -1);
    // A picture let go makes room again.
    kit::DeleteGraphic(pictures[0]);
    const int work = kit::LoadWorkImage("tile.png");
    EXPECT_GE(work, 0);
    EXPECT_EQ(kit::testing::PictureBytes(), 4 * kPicture + kWork);
    EXPECT_EQ(kit::LoadGraphic("tile.png"), -1);  // 400 bytes short
    kit::DeleteWorkImage(work);
    EXPECT_GE(kit::LoadGraphic("tile.png"), 0);
}

}  // namespace
