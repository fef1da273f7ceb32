/*
 * Runs the day-choice screen: a return button and one framed picture per unlocked day, shown grey
 * until the pointer is over it. A click on return goes to the title. A click on a day builds that
 * day's morning stage, hands it to a new Mirelune and switches to it. Pictures carrying words are
 * released and reloaded together whenever the game's language changes. The screen starts black and
 * fades in over kFadeFrames.
 */
#include "screens/stage_select.h"

#include <memory>
#include <string>

#include "app/frame.h"
#include "assets/registries.h"
#include "assets/save_data.h"
#include "kit/graphics.h"
#include "kit/mask.h"
#include "lang/catalogue.h"
#include "screens/mirelune.h"
#include "screens/title.h"
#include "stage/stage.h"
#include "stage/stage_factory.h"

namespace screens {

namespace {

constexpr int kReturnX = 20;
constexpr int kReturnY = 410;
constexpr int kClickSound = 1;
constexpr int kFadeFrames = 40;

// The morning of each day, as the stage numbers count them.
constexpr std::array<int, StageSelect::kDays> kDaytimeStages = {0, 3, 7, 11, 14};

std::string DayPicturePath(int day) {
    return "data\\images\\common\\continue-" + std::to_string(day) + ".png";
}

// Bounds are inclusive, so a box w wide accepts w + 1 columns.
bool PointerIn(int x, int y, int w, int h) {
    return app::mouseX >= x && app::mouseX <= x + w && app::mouseY >= y && app::mouseY <= y + h;
}

}  // namespace

StageSelect::StageSelect() {
    loadWordedPictures();
    dayFrame_ =
        assets::BuildWindowImage("data\\images\\common\\map-window.png", kButtonSize, kButtonSize);
    dayMask_ =
        assets::BuildWindowMask("data\\images\\common\\map-mask.png", kButtonSize, kButtonSize);

    bright = {0, 0, 0};
    targetBright = {0, 0, 0};
    startFade({255, 255, 255}, kFadeFrames);
}

StageSelect::~StageSelect() {
    releaseWordedPictures();
    assets::DeleteImage(dayFrame_);
    kit::DeleteMask(dayMask_.handle);
}

void StageSelect::loadWordedPictures() {
    language_ = text::Language();
    returnOff_ = assets::LoadLocalisedImageRef("data\\images\\common\\return-off.png");
    returnOn_ = assets::LoadLocalisedImageRef("data\\images\\common\\return-on.png");
    for (int day = 1; day <= kDays; ++day) {
        colour_[day - 1] = assets::LoadLocalisedImageRef(DayPicturePath(day).c_str());
        // Both copies load from the same file; only the second is turned monochrome in place, so
        // each day keeps a colour and a grey picture of its own.
        grey_[day - 1] = assets::LoadLocalisedImageRef(DayPicturePath(day).c_str());
        kit::FilterMonochrome(grey_[day - 1].handle, 0, 0);
    }
}

void StageSelect::releaseWordedPictures() {
    assets::DeleteImage(returnOff_);
    assets::DeleteImage(returnOn_);
    for (auto& picture : colour_)
        assets::DeleteImage(picture);
    for (auto& picture : grey_)
        assets::DeleteImage(picture);
}

// Day 1 is always shown. Days 2..5 each need game flag day - 2, so day 2 checks flag 0. Any day
// outside 1..5 is hidden.
bool StageSelect::IsDayShown(int day) {
    if (day == 1)
        return true;
    if (day < 1 || day > kDays)
        return false;
    return assets::IsGameFlagSet(day - 2);
}

int StageSelect::DaytimeStageNumber(int day) {
    // at throws for a day outside 1..kDays; update passes only days returned by DayUnderPointer.
    return kDaytimeStages.at(day - 1);
}

// Returns the first shown day under the pointer, or 0 when there is none, so a hidden day cannot
// be picked even if the pointer lies on its place.
int StageSelect::DayUnderPointer() {
    for (int day = 1; day <= kDays; ++day) {
        if (IsDayShown(day) && PointerIn(ButtonX(day), ButtonY(day), kButtonSize, kButtonSize)) {
            return day;
        }
    }
    return 0;
}

bool StageSelect::isPointerOnReturn() const {
    // The return button's hit box is the size of its off picture.
    return PointerIn(kReturnX, kReturnY, returnOff_.width, returnOff_.height);
}

void StageSelect::draw() {
    assets::DrawImage(isPointerOnReturn() ? returnOn_ : returnOff_, kReturnX, kReturnY);

    for (int day = 1; day <= kDays; ++day) {
        if (!IsDayShown(day))
            continue;
        const int x = ButtonX(day);
        const int y = ButtonY(day);
        assets::DrawImage(dayFrame_, x, y);

        // The picture may only show through the frame's opening: block the whole
        // mask screen, then open it where the day mask is black.
        if (!assets::maskDrawingOn) {
            kit::CreateMaskScreen();
            assets::SetMaskDrawing(true);
        }
        kit::FillMaskScreen(255);
        // Without a day mask, the whole mask screen stays blocked and the day's picture does not
        // appear.
        if (dayMask_.handle != -1)
            kit::DrawMask(x, y, dayMask_.handle, false);
        const bool hovered = PointerIn(x, y, kButtonSize, kButtonSize);
        // The picture is drawn 5 pixels in from the frame's corner.
        assets::DrawImage(hovered ? colour_[day - 1] : grey_[day - 1], x + 5, y + 5);
        // Mask drawing is switched off after each day, so the next frame and anything drawn later
        // are not masked.
        assets::SetMaskDrawing(false);
    }
}

void StageSelect::update() {
    // The words on the pictures follow a language chosen in the settings.
    if (language_ != text::Language()) {
        releaseWordedPictures();
        loadWordedPictures();
    }
    if (app::leftPress != 1)
        return;

    if (isPointerOnReturn()) {
        assets::PlaySoundIndex(kClickSound);
        app::RequestSwitch(std::make_unique<Title>());
    }
    const int day = DayUnderPointer();
    if (day != 0) {
        assets::PlaySoundIndex(kClickSound);
        // A morning that cannot be built would leave a game without a room;
        // stay here instead.
        auto morning = stage::CreateStage(DaytimeStageNumber(day));
        if (!morning)
            return;
        // The new screen gets its stage before the switch is requested, so it is never shown
        // without a room.
        auto game = std::make_unique<Mirelune>();
        game->setStage(std::move(morning));
        app::RequestSwitch(std::move(game));
    }
}

}  // namespace screens
