// The title screen.
#include "screens/title.h"

#include <memory>
#include <string>

#include "app/frame.h"
#include "assets/registries.h"
#include "lang/catalogue.h"
#include "screens/mirelune.h"
#include "screens/stage_select.h"
#include "stage/stage_factory.h"

namespace screens {

namespace {

// The sound index that every button on this screen plays when clicked.
constexpr int kClickSound = 1;
// Long enough for the click sound to play before the window closes.
constexpr int kQuitDelayFrames = 20;
// Day 1's morning, as a new game starts it.
constexpr int kFirstMorning = 0;

// Paths use backslashes under data\images\common. update reloads through this loader whenever the
// language changes.
assets::ImageRef LoadCommon(const char* file) {
    const std::string path = std::string("data\\images\\common\\") + file;
    return assets::LoadLocalisedImageRef(path.c_str());
}

}  // namespace

// Bounds are inclusive on all four sides. The start button takes pointer x from 150 to 300 and y
// from 100 to 150, so the point (300, 150) still counts.
bool Title::Button::underPointer() const {
    return app::mouseX >= left && app::mouseX <= right && app::mouseY >= top &&
           app::mouseY <= bottom;
}

// Both the brightness and its target start at black, then a fade toward white over 40 frames
// begins, so the screen opens dark and brightens.
Title::Title() {
    loadPictures();
    bright = {0, 0, 0};
    targetBright = {0, 0, 0};
    startFade({255, 255, 255}, 40);
}

Title::~Title() {
    releasePictures();
}

// language_ is recorded here so that update can detect a later language change. Each button reads
// off picture, on picture, then left, top, right, bottom.
void Title::loadPictures() {
    language_ = text::Language();
    title_ = LoadCommon("title.png");
    start_ = {LoadCommon("start-off.png"), LoadCommon("start-on.png"), 150, 100, 300, 150};
    continue_ = {LoadCommon("continue-off.png"), LoadCommon("continue-on.png"), 150, 200, 300, 250};
    quit_ = {LoadCommon("quit-off.png"), LoadCommon("quit-on.png"), 150, 300, 300, 350};
    settings_ = {LoadCommon("settings-off.png"), LoadCommon("settings-on.png"), 170, 396, 279, 439};
}

void Title::releasePictures() {
    assets::DeleteImage(title_);
    for (Button* button : {&start_, &continue_, &quit_, &settings_}) {
        assets::DeleteImage(button->off);
        assets::DeleteImage(button->on);
    }
}

// Each button shows its on picture while the pointer is inside its area, checked again every
// frame.
void Title::draw() {
    assets::DrawImage(title_, 400, 20);
    for (const Button* button : {&start_, &continue_, &quit_, &settings_}) {
        assets::DrawImage(button->underPointer() ? button->on : button->off, button->left,
                          button->top);
    }
}

void Title::update() {
    // The words on the pictures follow a language chosen in the settings.
    if (language_ != text::Language()) {
        releasePictures();
        loadPictures();
    }
    // Clicks are handled only when leftPress is exactly 1, so a held button does not repeat the
    // action. The areas do not overlap, so at most one action runs.
    if (app::leftPress == 1) {
        if (start_.underPointer()) {
            startNewGame();
        } else if (continue_.underPointer()) {
            openDaySelect();
        } else if (quit_.underPointer()) {
            startQuitCountdown();
        } else if (settings_.underPointer()) {
            openSettings();
        }
    }
    // quitCountdown_ starts at -1 and so stays idle until a quit click. The click sets it to 20,
    // and this same update already counts it down to 19. The quit request is therefore raised on
    // the 20th update, counting the click's own update. Another quit click restarts the count.
    if (quitCountdown_ > 0) {
        --quitCountdown_;
        if (quitCountdown_ == 0)
            app::quitRequested = true;
    }
}

void Title::startNewGame() {
    assets::PlaySoundIndex(kClickSound);
    // The first morning's opening is queued before the game screen takes over.
    auto game = std::make_unique<Mirelune>();
    // The stage is set on the new screen before the switch is requested, so the game screen starts
    // with day 1's first morning already in place.
    game->setStage(stage::CreateStage(kFirstMorning));
    app::RequestSwitch(std::move(game));
}

void Title::openDaySelect() {
    assets::PlaySoundIndex(kClickSound);
    app::RequestSwitch(std::make_unique<StageSelect>());
}

void Title::openSettings() {
    assets::PlaySoundIndex(kClickSound);
    app::settingsRequested = true;
}

void Title::startQuitCountdown() {
    quitCountdown_ = kQuitDelayFrames;
    assets::PlaySoundIndex(kClickSound);
}

}  // namespace screens
