// The made pictures of the title and the day select, as the screens draw them: each day
// shows a scene of its own that reads in grey, and the title's scene fills the side of the
// screen where the buttons are.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "app/frame.h"
#include "assets/save_data.h"
#include "kit/graphics.h"
#include "kit/kit.h"
#include "kit/window.h"
#include "kit_fixture.h"
#include "lang/catalogue.h"
#include "screens/stage_select.h"
#include "screens/title.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(int x, int y) {
    const auto v = static_cast<std::uint32_t>(kit::ReadPixel(x, y));
    return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
            static_cast<int>(v & 0xff)};
}

class MenuArt : public KitInGameDirTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(KitInGameDirTest::SetUp());
        savedFlags_ = assets::gameFlags;
        assets::gameFlags = {{0, 255}, {1, 1}, {2, 1}, {3, 1}};
    }
    void TearDown() override {
        assets::gameFlags = savedFlags_;
        app::mouseX = 0;
        app::mouseY = 0;
        KitInGameDirTest::TearDown();
    }
    // Draws `screen` on a cleared back buffer with the pointer at (x, y).
    static void DrawWithPointer(app::GameState& screen, int x, int y) {
        app::mouseX = x;
        app::mouseY = y;
        kit::ClearDrawScreen();
        screen.draw();
    }

  private:
    std::map<std::int32_t, std::uint8_t> savedFlags_;
};

// The part of a day's picture above its name band, as shown on the screen.
constexpr int kSceneW = 140;
constexpr int kSceneH = 112;

std::vector<Rgb> DayScene(int day) {
    std::vector<Rgb> pixels;
    const int x0 = screens::StageSelect::ButtonX(day) + 5;
    const int y0 = screens::StageSelect::ButtonY(day) + 5;
    for (int y = y0; y < y0 + kSceneH; ++y) {
        for (int x = x0; x < x0 + kSceneW; ++x)
            pixels.push_back(PixelAt(x, y));
    }
    return pixels;
}

int Percentile(std::vector<int> values, int percent) {
    std::sort(values.begin(), values.end());
    return values[values.size() * percent / 100];
}

TEST_F(MenuArt, EachDayIsADistinctDarkSceneWithALitSubjectInGrey) {
    screens::StageSelect select;
    DrawWithPointer(select, 5, 5);  // over no day: every picture in grey
    std::array<std::vector<Rgb>, 5> scenes;
    for (int day = 1; day <= 5; ++day) {
        scenes[day - 1] = DayScene(day);
        std::vector<int> grey;
        for (const Rgb& p : scenes[day - 1])
            grey.push_back(p.g);
        // A dark room, not a lit grey slab...
        EXPECT_LE(Percentile(grey, 50), 80) << "day " << day;
        // ...with something in it that light picks out.
        EXPECT_GE(Percentile(grey, 98), 150) << "day " << day;
    }
    // No two days can be told apart by a small prop alone.
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            long total = 0;
            for (std::size_t i = 0; i < scenes[a].size(); ++i)
                total += std::abs(scenes[a][i].g - scenes[b][i].g);
            EXPECT_GE(total / static_cast<long>(scenes[a].size()), 20)
                << "days " << a + 1 << " and " << b + 1;
        }
    }
    // With the pointer on it each day shows its colours.
    for (int day = 1; day <= 5; ++day) {
        DrawWithPointer(select, screens::StageSelect::ButtonX(day) + 140,
                        screens::StageSelect::ButtonY(day) + 145);
        int coloured = 0;
        for (const Rgb& p : DayScene(day)) {
            const int chroma = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            coloured += chroma >= 40;
        }
        EXPECT_GE(coloured * 100, kSceneW * kSceneH) << "day " << day;
    }
}

TEST_F(MenuArt, TheTitleSceneFillsTheButtonSideAndHoldsStillUnderThePointer) {
    // The start picture is drawn after the title picture and before the other buttons: it
    // may reach right and down behind them, but not onto the title picture or off screen.
    const int start = kit::LoadGraphic("data/images/common/start-off.png");
    ASSERT_GE(start, 0);
    int w = 0, h = 0;
    kit::GetGraphicSize(start, &w, &h);
    EXPECT_GE(w, 150);
    EXPECT_GE(h, 50);
    EXPECT_LE(150 + w, 400);
    EXPECT_LE(100 + h, 480);
    kit::DeleteGraphic(start);

    screens::Title title;
    const auto onButton = [](int x, int y) {
        return x >= 150 && x <= 300 && y >= 100 && y <= 350 && (y - 100) % 100 <= 50;
    };
    DrawWithPointer(title, 5, 470);
    std::vector<Rgb> away;
    int lit = 0, counted = 0;
    for (int y = 100; y < 460; ++y) {
        for (int x = 150; x < 400; ++x) {
            const Rgb p = PixelAt(x, y);
            away.push_back(p);
            if (onButton(x, y))
                continue;
            ++counted;
            lit += std::max({p.r, p.g, p.b}) > 8;
        }
    }
    EXPECT_GE(lit * 2, counted) << "the left half is mostly bare black";

    // Pointing at start lights its face only; the room behind the buttons stays as it is.
    DrawWithPointer(title, 200, 120);
    std::size_t i = 0;
    int changedOutside = 0, changedFace = 0;
    for (int y = 100; y < 460; ++y) {
        for (int x = 150; x < 400; ++x, ++i) {
            const Rgb p = PixelAt(x, y);
            const bool same = p.r == away[i].r && p.g == away[i].g && p.b == away[i].b;
            const bool face = x <= 300 && y <= 150;
            (face ? changedFace : changedOutside) += !same;
        }
    }
    EXPECT_GT(changedFace, 0);
    EXPECT_EQ(changedOutside, 0);
}

// Every picture with words on it has an English one of the same size (so the
// pointer areas stay where they are), and the title shows it in English; a
// language without pictures of its own shows the Japanese ones.
TEST_F(MenuArt, PicturesWithWordsHaveEnglishOnesOfTheSameSize) {
    const char* kWithWords[] = {
        "title",      "start-off",    "start-on",    "continue-off", "continue-on",    "quit-off",
        "quit-on",    "settings-off", "settings-on", "return-off",   "return-on",      "continue-1",
        "continue-2", "continue-3",   "continue-4",  "continue-5",   "talk-window-sub"};
    for (const char* name : kWithWords) {
        const std::string japanese = std::string("data/images/common/") + name + ".png";
        const std::string english = std::string("data/images/common/") + name + "-en.png";
        const int ja = kit::LoadGraphic(japanese.c_str());
        const int en = kit::LoadGraphic(english.c_str());
        int jaW = 0, jaH = 0, enW = -1, enH = -1;
        kit::GetGraphicSize(ja, &jaW, &jaH);
        kit::GetGraphicSize(en, &enW, &enH);
        EXPECT_TRUE(ja >= 0 && en >= 0 && jaW == enW && jaH == enH) << name;
        kit::DeleteGraphic(ja);
        kit::DeleteGraphic(en);
    }

    auto titleAsDrawn = [&](const char* language) {
        text::SetLanguage(language);
        screens::Title title;
        DrawWithPointer(title, 5, 470);
        std::vector<int> pixels;
        for (int y = 100; y < 450; ++y) {
            for (int x = 150; x < 300; ++x) {
                const Rgb p = PixelAt(x, y);
                pixels.push_back(p.r << 16 | p.g << 8 | p.b);
            }
        }
        return pixels;
    };
    const std::vector<int> japanese = titleAsDrawn("ja");
    const std::vector<int> english = titleAsDrawn("en");
    const std::vector<int> unknown = titleAsDrawn("xx");
    text::SetLanguage("ja");
    EXPECT_NE(english, japanese);
    EXPECT_EQ(unknown, japanese);

    // The day select, open while the language changes, shows the new words
    // from its next frame.
    screens::StageSelect select;
    auto dayNames = [&] {
        DrawWithPointer(select, 5, 470);
        std::vector<int> pixels;
        for (int day = 1; day <= 5; ++day) {
            const int x0 = screens::StageSelect::ButtonX(day) + 5;
            const int y0 = screens::StageSelect::ButtonY(day) + 5 + kSceneH;
            for (int y = y0; y < y0 + 20; ++y) {
                for (int x = x0; x < x0 + kSceneW; ++x) {
                    const Rgb p = PixelAt(x, y);
                    pixels.push_back(p.r << 16 | p.g << 8 | p.b);
                }
            }
        }
        return pixels;
    };
    const std::vector<int> namesInJapanese = dayNames();
    text::SetLanguage("en");
    select.update();
    const std::vector<int> namesInEnglish = dayNames();
    text::SetLanguage("ja");
    EXPECT_NE(namesInEnglish, namesInJapanese);
}

}  // namespace
