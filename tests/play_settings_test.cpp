// The settings panel in the running game: opened from the title or with F2,
// the game waits while it is open, and what the player sets is heard at once
// and kept for the next start.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/settings.h"
#include "assets/layout.h"
#include "assets/registries.h"
#include "autoplay/mix_render.h"
#include "kit/input.h"
#include "kit/sound.h"
#include "kit/system.h"
#include "kit/testing.h"
#include "lang/catalogue.h"
#include "play_support.h"
#include "program/application.h"
#include "scene/heroine.h"
#include "screens/captions_overlay.h"
#include "screens/settings_panel.h"
#include "sdl_input_support.h"
#include "stage/stage.h"
#include "stories/sounds.h"

namespace {

using screens::SettingsPanel;

class PlaySettings : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        startGame(play_test::WithTestName("settings-"));
        app::LoadSettings((folder_ / "config" / "settings.ini").string());
    }
    void TearDown() override {
        kit::RecordSoundCalls(nullptr);
        app::settingsPath.clear();
        app::settings = app::keptSettings = app::Settings{};
        app::ApplySettings(app::settings);
        PlayFixture::TearDown();
    }
    void clickArea(const SettingsPanel::Area& a) {
        driver.click((a.left + a.right) / 2, (a.top + a.bottom) / 2);
    }
    // The loudness of a stretch of the recorded mix, as root mean square.
    static double Rms(const autoplay::RenderedMix& mix, int fromMs, int toMs) {
        const long first = static_cast<long>(fromMs) * mix.rate / 1000 * mix.channels;
        const long last = static_cast<long>(toMs) * mix.rate / 1000 * mix.channels;
        double sum = 0;
        long n = 0;
        for (long i = std::max(0L, first); i < last && i < static_cast<long>(mix.samples.size());
             ++i, ++n)
            sum += static_cast<double>(mix.samples[i]) * mix.samples[i];
        return n > 0 ? std::sqrt(sum / n) : 0;
    }
};

TEST_F(PlaySettings, TheTitlesButtonOpensThePanelAndItsChangesAreKept) {
    STEP("until screen Title 5");
    STEP("frames 45");
    EXPECT_FALSE(app::SettingsOpen());
    driver.click(220, 415);  // the settings button, below the three
    ASSERT_TRUE(app::SettingsOpen());
    STEP("screenshot settings/panel-from-title.png");

    for (int i = 0; i < 3; ++i)
        clickArea(SettingsPanel::lessArea(SettingsPanel::kEffects));
    clickArea(SettingsPanel::rowArea(SettingsPanel::kFastText));
    clickArea(SettingsPanel::moreArea(SettingsPanel::kScale));
    EXPECT_EQ(app::settings.effectsVolume, 70);
    EXPECT_EQ(kit::GroupVolume(kit::kEffectsGroup), 70);
    EXPECT_TRUE(app::settings.fastText);
    EXPECT_EQ(kit::GetScaleMode(), kit::ScaleMode::kWholeMultiples);
    clickArea(SettingsPanel::rowArea(SettingsPanel::kClose));
    EXPECT_FALSE(app::SettingsOpen());
    STEP("expect screen Title");  // the clicks went to the panel, not the title

    // The next start finds them.
    const std::string path = app::settingsPath;
    app::settings = app::keptSettings = app::Settings{};
    app::ApplySettings(app::settings);
    app::LoadSettings(path);
    EXPECT_EQ(app::settings.effectsVolume, 70);
    EXPECT_TRUE(app::settings.fastText);
    EXPECT_EQ(app::settings.scaleMode, kit::ScaleMode::kWholeMultiples);
}

// F2 in the game: the room stands still while the panel is open; the music
// turned down there is quieter in what the mixer plays from then on.
TEST_F(PlaySettings, F2PausesTheGameAndTheMusicVolumeReachesTheMix) {
    std::vector<kit::SoundCall> calls;
    kit::RecordSoundCalls(&calls);
    PLAY("title-start.txt");
    STEP("until explore 3000");
    STEP("frames 60");
    const int beforeMs = kit::NowMs();

    driver.pressKey(kit::kKeyF2);
    ASSERT_TRUE(app::SettingsOpen());
    const scene::Heroine* her = driver.stage()->heroine();
    ASSERT_NE(her, nullptr);
    const int herFrames = her->frameCount;
    for (int i = 0; i < 5; ++i)
        clickArea(SettingsPanel::lessArea(SettingsPanel::kMusic));
    STEP("frames 30");
    EXPECT_EQ(her->frameCount, herFrames) << "the game waited";
    EXPECT_EQ(app::settings.musicVolume, 50);
    std::ifstream file(app::settingsPath);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("music = 50"), std::string::npos) << text.str();

    driver.pressKey(kit::kKeyF2);
    EXPECT_FALSE(app::SettingsOpen());
    STEP("frames 60");
    EXPECT_GT(her->frameCount, herFrames);
    const int afterMs = kit::NowMs();

    // The morning's clock is the music here: half the volume is a quarter
    // of the amplitude (-12 dB).
    const int clock = assets::sounds[stories::sound::kBgmClock].handle;
    const autoplay::RenderedMix mix =
        autoplay::RenderMix(autoplay::CallsOfSound(calls, clock), afterMs);
    if (!kit::HasAudioDevice() || mix.samples.empty())
        GTEST_SKIP() << "no audio device: nothing was mixed";
    const double before = Rms(mix, beforeMs - 1500, beforeMs);
    const double after = Rms(mix, afterMs - 1500, afterMs);
    ASSERT_GT(before, 0);
    EXPECT_NEAR(after / before, 0.25, 0.05);
}

// Alt+Enter and F11 change the fullscreen setting itself: the panel shows
// it, the file keeps it, and a later change of another setting leaves it.
TEST_F(PlaySettings, FullscreenKeysChangeTheSetting) {
    struct Case {
        const char* name;
        SDL_Scancode key;
        Uint16 modifiers;
    };
    const Case cases[] = {{"F11", SDL_SCANCODE_F11, KMOD_NONE},
                          {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT}};
    STEP("until screen Title 5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::Settings full;
        full.fullscreen = true;
        ASSERT_TRUE(app::WriteSettings(app::settingsPath, full));
        app::LoadSettings(app::settingsPath);
        ASSERT_TRUE(kit::IsFullscreen());

        input_test::PushKey(c.key, true, c.modifiers);
        input_test::PushKey(c.key, false, c.modifiers);
        driver.runFrames(1);
        EXPECT_FALSE(kit::IsFullscreen());
        EXPECT_EQ(SettingsPanel::valueText(SettingsPanel::kFullscreen), text::Translate("オフ"));
        EXPECT_FALSE(app::ReadSettings(app::settingsPath).fullscreen);

        driver.pressKey(kit::kKeyF2);
        ASSERT_TRUE(app::SettingsOpen());
        clickArea(SettingsPanel::lessArea(SettingsPanel::kMusic));
        driver.pressKey(kit::kKeyF2);
        EXPECT_FALSE(kit::IsFullscreen());
        const app::Settings kept = app::ReadSettings(app::settingsPath);
        EXPECT_FALSE(kept.fullscreen);
        EXPECT_LT(kept.musicVolume, 100) << "the panel's change was kept";
    }
}

}  // namespace

namespace {

// The presented picture in the room view's top right corner, where captions show.
std::vector<long> CaptionCorner() {
    std::vector<long> pixels;
    const int right = assets::VIEW_PX + assets::VIEW_SX;
    for (int y = assets::VIEW_PY; y < assets::VIEW_PY + 40; ++y) {
        for (int x = right - 300; x < right; ++x)
            pixels.push_back(kit::testing::ReadPresentedPixel(x, y));
    }
    return pixels;
}

TEST_F(PlaySettings, CaptionsShowWhileTheirSoundPlaysAndAMomentAfter) {
    STEP("until screen Title 5");
    if (!kit::HasAudioDevice())
        GTEST_SKIP() << "no audio device: no sound plays";
    STEP("language en");
    driver.runFrames(60);
    const std::vector<long> plain = CaptionCorner();
    // Off, the default: a knock shows nothing.
    assets::PlaySoundIndex(stories::sound::kDoorKnock1);
    driver.runFrames(1);
    EXPECT_EQ(CaptionCorner(), plain);
    assets::StopSoundIndex(stories::sound::kDoorKnock1);
    driver.runFrames(screens::CaptionsOverlay::kLingerFrames + 1);

    STEP("captions on");
    driver.runFrames(1);
    EXPECT_EQ(CaptionCorner(), plain) << "no sound plays, no caption shows";
    assets::PlaySoundIndex(stories::sound::kDoorKnock1);
    driver.runFrames(1);
    EXPECT_NE(CaptionCorner(), plain);
    assets::StopSoundIndex(stories::sound::kDoorKnock1);
    driver.runFrames(screens::CaptionsOverlay::kLingerFrames - 1);
    EXPECT_NE(CaptionCorner(), plain) << "a short sound's caption stays to be read";
    driver.runFrames(2);
    EXPECT_EQ(CaptionCorner(), plain);
    // A sound without a caption (a menu's click) shows nothing.
    assets::PlaySoundIndex(0);  // select-1
    driver.runFrames(1);
    EXPECT_EQ(CaptionCorner(), plain);
}

}  // namespace
