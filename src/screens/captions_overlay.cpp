// The captions of the story's sounds.
#include "screens/captions_overlay.h"

#include <string>

#include "app/frame.h"
#include "assets/captions.h"
#include "assets/layout.h"
#include "assets/registries.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/sound.h"
#include "lang/catalogue.h"

namespace screens {

CaptionsOverlay captions;

namespace {

constexpr int kMargin = 8;
constexpr int kLinePitch = 22;
constexpr int kPad = 4;

}  // namespace

// Each frame, a captioned sound that is heard refreshes its counter to kLingerFrames. Once the
// sound stops, the counter falls by one per frame, so a knock that plays for 5 frames stays
// readable for 45 more.
void CaptionsOverlay::update() {
    for (int sound = 0; sound < static_cast<int>(shown_.size()); ++sound) {
        if (assets::FindCaption(sound) != nullptr &&
            kit::IsSoundHeard(assets::sounds[sound].handle)) {
            shown_[sound] = kLingerFrames;
        } else if (shown_[sound] > 0) {
            --shown_[sound];
        }
    }
}

// Lines follow the sound table's index, not the moment each sound started. A sound with no caption
// is skipped even if its counter is set.
std::vector<std::string> CaptionsOverlay::lines() const {
    std::vector<std::string> shown;
    for (int sound = 0; sound < static_cast<int>(shown_.size()); ++sound) {
        const assets::Caption* caption = assets::FindCaption(sound);
        if (shown_[sound] > 0 && caption != nullptr)
            shown.emplace_back(text::Translate(caption->text));
    }
    return shown;
}

void CaptionsOverlay::draw() const {
    int y = assets::VIEW_PY + kMargin;
    const int font = assets::fonts[0];
    for (const std::string& line : lines()) {
        const int width = kit::TextWidth(line.c_str(), static_cast<int>(line.size()), font);
        // Each line is right-aligned to the view's right edge less kMargin. Lines stack kLinePitch
        // pixels apart, each on a translucent box padded by kPad around a 16-pixel text height.
        const int x = assets::VIEW_PX + assets::VIEW_SX - kMargin - width;
        app::PushDrawBlendMode(kit::kBlendAlpha, 170);
        kit::DrawBox(x - kPad, y - kPad, x + width + kPad, y + 16 + kPad,
                     kit::MakeColour(10, 8, 16), true);
        app::PopDrawBlendMode();
        kit::DrawText(x, y, line.c_str(), kit::MakeColour(236, 232, 228), font,
                      kit::MakeColour(0, 0, 0));
        y += kLinePitch;
    }
}

// Clearing every counter makes lines() return nothing until update sees a sound still heard.
void CaptionsOverlay::endScene() {
    shown_.fill(0);
}

}  // namespace screens
