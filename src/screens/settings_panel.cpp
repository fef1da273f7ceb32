// The settings panel.
#include "screens/settings_panel.h"

#include <algorithm>
#include <cstring>

#include "app/frame.h"
#include "app/settings.h"
#include "assets/registries.h"
#include "assets/window_image.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/input.h"
#include "lang/catalogue.h"

namespace screens {

namespace {

constexpr int kLeft = 190;
constexpr int kTop = 34;
constexpr int kWidth = 420;
constexpr int kHeight = 412;
// Rows start 62 pixels under the panel's top and are 36 apart. Each is 28 tall, leaving 8 pixels
// between highlight bands.
constexpr int kFirstRowY = kTop + 62;
constexpr int kRowPitch = 36;
constexpr int kRowHeight = 28;
constexpr int kLabelX = kLeft + 34;
constexpr int kLessX = kLeft + 222;  // the left arrow's middle
constexpr int kMoreX = kLeft + 382;  // the right arrow's middle
// The value text is centred halfway between the two arrows, at x 492.
constexpr int kValueX = (kLessX + kMoreX) / 2;
constexpr int kArrowHalf = 16;
// An arrow moves a volume by 10 points, and StepVolume keeps the result within 0..100.
constexpr int kVolumeStep = 10;
constexpr int kClickSound = 1;

const char* const kLabels[] = {"音楽の音量", "効果音の音量", "画面の大きさ", "全画面表示",
                               "文字の表示", "言語",         "字幕",         "とじる"};

const kit::Colour kInk = kit::MakeColour(20, 20, 50);
const kit::Colour kSoftInk = kit::MakeColour(90, 80, 96);
const kit::Colour kEdge = kit::MakeColour(0, 0, 0);

// The panel's words, in the player's language.
std::string Words(const char* japanese) {
    return std::string(text::Translate(japanese));
}

int TextWidth(const std::string& text) {
    return kit::TextWidth(text.c_str(), static_cast<int>(text.size()), assets::fonts[0]);
}

// Centres by subtracting half the measured width in the panel's font.
void DrawCentred(int x, int y, const std::string& text, kit::Colour colour) {
    kit::DrawText(x - TextWidth(text) / 2, y, text.c_str(), colour, assets::fonts[0], kEdge);
}

// A soft band behind the row under the pointer or chosen with the keys.
void DrawHighlight(const SettingsPanel::Area& a) {
    app::PushDrawBlendMode(kit::kBlendAlpha, 70);
    kit::DrawBox(a.left, a.top, a.right + 1, a.bottom + 1, kit::MakeColour(150, 70, 90), true);
    app::PopDrawBlendMode();
}

// For example, 95 stepped up gives 105, clamped to 100, and 0 stepped down stays 0.
int StepVolume(int volume, int step) {
    return std::clamp(volume + step * kVolumeStep, 0, 100);
}

}  // namespace

// Inclusive on every edge, matching the boxes rowArea builds.
bool SettingsPanel::Area::contains(int x, int y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
}

SettingsPanel::SettingsPanel()
    : frame_(assets::BuildWindowImage("data\\images\\common\\talk-window.png", kWidth, kHeight)) {}

SettingsPanel::~SettingsPanel() {
    assets::DeleteImage(frame_);
}

// Reads the live settings on each call, so a change shows on the very next draw.
std::string SettingsPanel::valueText(int row) {
    const app::Settings& s = app::settings;
    switch (row) {
        case kMusic:
            return std::to_string(s.musicVolume) + "%";
        case kEffects:
            return std::to_string(s.effectsVolume) + "%";
        case kScale:
            return Words(s.scaleMode == kit::ScaleMode::kFit ? "ウィンドウに合わせる" : "整数倍");
        case kFullscreen:
            return Words(s.fullscreen ? "オン" : "オフ");
        case kFastText:
            return Words(s.fastText ? "すぐに全部" : "一文字ずつ");
        case kLanguage:
            // Each language by its own name, whatever the game shows.
            return text::Language() == "en" ? "English" : "日本語";
        case kCaptions:
            return Words(s.captions ? "オン" : "オフ");
        default:
            // The close row and any index past it show no value.
            return "";
    }
}

// Row 0's band spans x 210..589 and y 91..119. The close row is a narrower button, 120 wide,
// centred on the panel and pushed 8 pixels down: row 7 gives x 340..460 and y 351..379.
SettingsPanel::Area SettingsPanel::rowArea(int row) {
    const int top = kFirstRowY + row * kRowPitch - 5;
    if (row == kClose)
        return {kLeft + kWidth / 2 - 60, top + 8, kLeft + kWidth / 2 + 60, top + 8 + kRowHeight};
    return {kLeft + 20, top, kLeft + kWidth - 21, top + kRowHeight};
}

// Each arrow box is 32 wide around the arrow's middle and takes the row's full height. For row 0,
// the left box spans x 396..428.
SettingsPanel::Area SettingsPanel::lessArea(int row) {
    const Area r = rowArea(row);
    return {kLessX - kArrowHalf, r.top, kLessX + kArrowHalf, r.bottom};
}

SettingsPanel::Area SettingsPanel::moreArea(int row) {
    const Area r = rowArea(row);
    return {kMoreX - kArrowHalf, r.top, kMoreX + kArrowHalf, r.bottom};
}

// Every setting except fullscreen is changed through app::ChangeSetting with a lambda that edits
// the settings; fullscreen goes through app::KeepFullscreen. The toggles ignore the sign of step,
// so left and right both flip them.
bool SettingsPanel::change(int row, int step) {
    switch (row) {
        case kMusic:
            app::ChangeSetting(
                [step](app::Settings& s) { s.musicVolume = StepVolume(s.musicVolume, step); });
            break;
        case kEffects:
            app::ChangeSetting(
                [step](app::Settings& s) { s.effectsVolume = StepVolume(s.effectsVolume, step); });
            break;
        case kScale:
            app::ChangeSetting([](app::Settings& s) {
                s.scaleMode = s.scaleMode == kit::ScaleMode::kFit ? kit::ScaleMode::kWholeMultiples
                                                                  : kit::ScaleMode::kFit;
            });
            break;
        case kFullscreen:
            app::KeepFullscreen(!app::settings.fullscreen);
            break;
        case kFastText:
            app::ChangeSetting([](app::Settings& s) { s.fastText = !s.fastText; });
            break;
        case kLanguage:
            app::ChangeSetting(
                [](app::Settings& s) { s.language = text::Language() == "en" ? "ja" : "en"; });
            break;
        case kCaptions:
            app::ChangeSetting([](app::Settings& s) { s.captions = !s.captions; });
            break;
        // The close row, or any row past it, still plays the click and then asks for the panel to
        // close.
        default:
            assets::PlaySoundIndex(kClickSound);
            return false;
    }
    // The click is heard at the effects volume just set.
    assets::PlaySoundIndex(kClickSound);
    return true;
}

// Order matters: F2 is checked before anything else, keys act before the pointer, and the
// pointer's hover then overrides the key-chosen focus while it rests on a row.
bool SettingsPanel::update() {
    using app::keyCount;
    // F2 closes the panel it opened (the frame loop opens it).
    if (keyCount[kit::kKeyF2] == 1)
        return false;
    const auto pressed = [](int key) { return keyCount[key] == 1; };
    if (pressed(kit::kKeyUp))
        focus = (focus + kRowCount - 1) % kRowCount;
    if (pressed(kit::kKeyDown))
        focus = (focus + 1) % kRowCount;
    // Left and right never act on the close row, so only Enter or a click closes the panel from
    // there.
    if (pressed(kit::kKeyLeft) && focus != kClose)
        change(focus, -1);
    if (pressed(kit::kKeyRight) && focus != kClose)
        change(focus, 1);
    // Enter steps the focused row up by one. On the close row, change returns false, which closes
    // the panel.
    if (pressed(kit::kKeyEnter) && !change(focus, 1))
        return false;

    for (int row = 0; row < kRowCount; ++row) {
        if (rowArea(row).contains(app::mouseX, app::mouseY))
            focus = row;
    }
    // Only the frame the button goes down counts, so holding it does not repeat a change.
    if (app::leftPress != 1)
        return true;
    // The first row containing the pointer takes the click. The left arrow steps down; anywhere
    // else in the row (label, value or right arrow) steps up.
    for (int row = 0; row < kRowCount; ++row) {
        if (!rowArea(row).contains(app::mouseX, app::mouseY))
            continue;
        const bool less = row != kClose && lessArea(row).contains(app::mouseX, app::mouseY);
        return change(row, less ? -1 : 1);
    }
    // A click outside every row leaves the panel open.
    return true;
}

void SettingsPanel::draw() const {
    assets::DrawImage(frame_, kLeft, kTop);
    DrawCentred(kLeft + kWidth / 2, kTop + 24, Words("設定"), kInk);
    for (int row = 0; row < kRowCount; ++row) {
        const Area area = rowArea(row);
        // The band is drawn before the row's text so it lies under the words.
        if (row == focus)
            DrawHighlight(area);
        const int y = area.top + 6;
        const std::string label = Words(kLabels[row]);
        if (row == kClose) {
            DrawCentred(kLeft + kWidth / 2, y, label, kInk);
            continue;
        }
        kit::DrawText(kLabelX, y, label.c_str(), kInk, assets::fonts[0], kEdge);
        DrawCentred(kLessX, y, "◀", kSoftInk);
        DrawCentred(kMoreX, y, "▶", kSoftInk);
        DrawCentred(kValueX, y, valueText(row), kInk);
    }
}

}  // namespace screens
