// End to end, the last day: the real application, headless, played by the
// autoplay driver from the day select with days 1 to 4 already won.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "screens/stage_select.h"
#include "story_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScripts = fs::path(MIRELUNE_SOURCE_DIR) / "tools" / "autoplay" / "scripts";
const fs::path kReview = fs::path(MIRELUNE_GAME_DIR).parent_path() / "review";

// Flags 0 to 3 (night 1 saves 255, the others 1): every day up to 5 is open.
constexpr char kFourNightsWon[] =
    "04000000"
    "00000000ff"
    "0100000001"
    "0200000001"
    "0300000001";
constexpr char kFiveNightsWon[] =
    "05000000"
    "00000000ff"
    "0100000001"
    "0200000001"
    "0300000001"
    "0400000001";

void WriteHex(const fs::path& path, const std::string& hex) {
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.put(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
}

class PlayDay5Test : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = story_test::MakeTempFolder("play-day5");
        fs::copy(fs::path(MIRELUNE_GAME_DIR) / "data", folder_ / "data",
                 fs::copy_options::recursive);
        WriteHex(folder_ / "save.dat", kFourNightsWon);
        previous_ = fs::current_path();
        fs::current_path(folder_);
        ASSERT_TRUE(driver.start());
    }
    void TearDown() override {
        driver.stop();
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void play(const std::string& name) {
        std::ifstream in(kScripts / name);
        ASSERT_TRUE(in) << name;
        std::ostringstream out;
        const autoplay::ScriptResult result =
            autoplay::RunScript(driver, in, out, kReview.string());
        ASSERT_TRUE(result.ok) << name << ":" << result.line << ": " << result.message << "\n"
                               << driver.describe();
    }
    void step(const std::string& line) {
        std::ostringstream out;
        const std::string failure = autoplay::RunStep(driver, line, out, kReview.string());
        ASSERT_EQ(failure, "") << line << "\n" << driver.describe();
    }

    autoplay::Driver driver;
    fs::path folder_;
    fs::path previous_;
};

#define PLAY(name) ASSERT_NO_FATAL_FAILURE(play(name))
#define STEP(line) ASSERT_NO_FATAL_FAILURE(step(line))

// One journey through the last day, so its long morning is played as few
// times as possible: hiding with the eye uncovered and retrying, standing in
// its gaze until she collapses and retrying, then covering it: the ending.
TEST_F(PlayDay5Test, LastDayEveryWayRound) {
    {
        SCOPED_TRACE("the day select opens day 5; its morning leads into the night");
        STEP("until screen Title 5");
        STEP("frames 45");
        STEP("click 225 225");  // continue
        STEP("expect screen StageSelect");
        STEP("frames 45");
        STEP("click 335 250");  // day 5
        STEP("expect stage Stage5Daytime");
        STEP("frames 240");
        STEP("screenshot day5/01-waking.png");
        PLAY("day5-main.txt");
    }
    {
        SCOPED_TRACE("hiding uncovered: warned, back out, then found; retry");
        PLAY("night5-uncovered.txt");
        STEP("choose 0");  // "する"
        STEP("until stage Stage5Daytime 400");
        STEP("until explore 400");
        STEP("expect heroine 135 0 134 2 1");
        STEP("expect file save.dat " + std::string(kFourNightsWon));
        PLAY("day5-main.txt");
    }
    {
        SCOPED_TRACE("the eye's gaze: a warning, the collapse scene, retry");
        PLAY("night5-gaze.txt");
        STEP("expect file save.dat " + std::string(kFourNightsWon));
        PLAY("day5-main.txt");
    }
    {
        SCOPED_TRACE("the eye covered, hidden under the table: the end of the story");
        PLAY("night5-ending.txt");
        STEP("expect file save.dat " + std::string(kFiveNightsWon));
        STEP("click 225 225");  // continue
        STEP("expect screen StageSelect");
        for (int day = 1; day <= 5; ++day)
            EXPECT_TRUE(screens::StageSelect::IsDayShown(day)) << day;
        STEP("frames 45");
        STEP("screenshot night5/day-select.png");
    }
    std::cout << "[ day 5 ] " << driver.frame() << " frames\n";
}

}  // namespace
