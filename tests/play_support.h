#pragma once
// The real application, headless, in a fresh working folder linked to the
// built game data, driven by the autoplay driver and the repository's scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/game_state.h"
#include "app/settings.h"
#include "assets/captions.h"
#include "assets/layout.h"
#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "kit/testing.h"
#include "lang/catalogue.h"
#include "screens/captions_overlay.h"
#include "story_support.h"

namespace play_test {

namespace fs = std::filesystem;

inline const fs::path kScripts = fs::path(MIRELUNE_SOURCE_DIR) / "tools" / "autoplay" / "scripts";
inline const fs::path kReview = fs::path(MIRELUNE_GAME_DIR).parent_path() / "review";

// save.dat as the survived nights leave it, in hexadecimal: the number of
// flags, then each flag's number and value (night 1 saves 255, the others 1).
inline constexpr char kOneNightWon[] =
    "01000000"
    "00000000ff";
inline constexpr char kTwoNightsWon[] =
    "02000000"
    "00000000ff"
    "0100000001";
inline constexpr char kThreeNightsWon[] =
    "03000000"
    "00000000ff"
    "0100000001"
    "0200000001";
inline constexpr char kFourNightsWon[] =
    "04000000"
    "00000000ff"
    "0100000001"
    "0200000001"
    "0300000001";
inline constexpr char kFiveNightsWon[] =
    "05000000"
    "00000000ff"
    "0100000001"
    "0200000001"
    "0300000001"
    "0400000001";

// Writes bytes given as hexadecimal text (the form `expect file` uses).
inline void WriteHex(const fs::path& path, const std::string& hex) {
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.put(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
}

// `prefix` followed by the running test's name, so each test has its own folder.
inline std::string WithTestName(const std::string& prefix) {
    return prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The captions, frame by frame, while it is attached: the lines shown on each
// stage, the frames on which a caption was live while the screen was drawn
// dim, and how many of those showed a caption's pixel brighter than the
// screen's brightness lets anything be (a caption drawn over the fade).
class CaptionWatch {
  public:
    explicit CaptionWatch(autoplay::Driver& driver) : driver_(driver) {
        driver_.watchFrames([this] { look(); });
    }
    ~CaptionWatch() { driver_.watchFrames(nullptr); }
    CaptionWatch(const CaptionWatch&) = delete;
    CaptionWatch& operator=(const CaptionWatch&) = delete;

    // Whether `sound`'s caption, in the game's language, showed on the stage.
    bool showed(const std::string& stage, int sound) const {
        const auto lines = lines_.find(stage);
        const assets::Caption* caption = assets::FindCaption(sound);
        return lines != lines_.end() && caption != nullptr &&
               lines->second.count(std::string(text::Translate(caption->text))) > 0;
    }
    int dimFrames() const { return dimFrames_; }
    int litOverTheFade() const { return litOverTheFade_; }

  private:
    // A screen this dark makes a caption drawn over it plain to see.
    static constexpr int kDim = 96;

    void look() {
        const std::vector<std::string> lines = screens::captions.lines();
        lines_[driver_.stageName()].insert(lines.begin(), lines.end());
        if (!lines.empty() && std::max({drawnWith_.r, drawnWith_.g, drawnWith_.b}) <= kDim) {
            ++dimFrames_;
            litOverTheFade_ += CornerBrighterThan(drawnWith_) ? 1 : 0;
        }
        // What the next frame is drawn with.
        drawnWith_ = app::currentState ? app::currentState->bright : app::Rgb{255, 255, 255};
    }
    // Any pixel of the view's top right corner, where captions show, brighter
    // in a channel than the screen's brightness for it (the pointer left out;
    // a step of rounding allowed).
    static bool CornerBrighterThan(app::Rgb bright) {
        constexpr int kRounding = 2;
        const int right = assets::VIEW_PX + assets::VIEW_SX;
        for (int y = assets::VIEW_PY; y < assets::VIEW_PY + 60; ++y) {
            for (int x = right - 300; x < right; ++x) {
                const bool nearPointer =
                    std::abs(x - app::mouseX) < 40 && std::abs(y - app::mouseY) < 40;
                const long p = kit::testing::ReadPresentedPixel(x, y);
                if (nearPointer || p < 0)
                    continue;
                if (((p >> 16) & 0xff) > bright.r + kRounding ||
                    ((p >> 8) & 0xff) > bright.g + kRounding || (p & 0xff) > bright.b + kRounding)
                    return true;
            }
        }
        return false;
    }

    autoplay::Driver& driver_;
    std::map<std::string, std::set<std::string>> lines_;
    app::Rgb drawnWith_{255, 255, 255};
    int dimFrames_ = 0;
    int litOverTheFade_ = 0;
};

class PlayFixture : public ::testing::Test {
  protected:
    // `save` holds the save file's bytes in hexadecimal; empty: no save file.
    void startGame(const std::string& name, const std::string& save = "") {
        folder_ = story_test::MakeTempFolder(name);
        story_test::LinkGameData(folder_);
        if (!save.empty())
            WriteHex(folder_ / "save.dat", save);
        previous_ = fs::current_path();
        fs::current_path(folder_);
        ASSERT_TRUE(driver.start());
        // Wherever a scene puts someone, they stand on free floor.
        driver.watchPlacements();
        // Whatever the language, no line shows in another.
        driver.watchLanguage();
    }
    void TearDown() override { finishGame(); }
    // Ends the game and leaves its folder, as the end of the test does; a
    // test may then start another.
    void finishGame() {
        if (folder_.empty())
            return;
        for (const std::string& fault : driver.placementFaults())
            ADD_FAILURE() << fault;
        for (const std::string& line : driver.untranslatedLines())
            ADD_FAILURE() << "shown untranslated: " << line;
        driver.stop();
        // The next play starts in the game's own language, as a new player's would.
        app::settings.language.clear();
        app::settings.captions = false;
        text::SetLanguage("ja");
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        folder_.clear();
    }
    // Runs a script of tools/autoplay/scripts; screenshots go to build/review.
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
    // The title's "continue", then day `day` (2 to 5) on the day select.
    void openDay(int day) {
        // Where the scripts click on each day's button.
        static constexpr const char* kClicks[] = {"click 400 125", "click 625 125", "click 110 250",
                                                  "click 335 250"};
        ASSERT_TRUE(day >= 2 && day <= 5) << day;
        for (const std::string& line :
             {std::string("until screen Title 5"), std::string("frames 45"),
              std::string("click 225 225"), std::string("expect screen StageSelect"),
              std::string("frames 45"), std::string(kClicks[day - 2]),
              "expect stage Stage" + std::to_string(day) + "Daytime"}) {
            ASSERT_NO_FATAL_FAILURE(step(line));
        }
    }

    autoplay::Driver driver;
    fs::path folder_;
    fs::path previous_;
};

}  // namespace play_test

// A failed step ends the test: what follows depends on it.
#define PLAY(name) ASSERT_NO_FATAL_FAILURE(play(name))
#define STEP(line) ASSERT_NO_FATAL_FAILURE(step(line))
