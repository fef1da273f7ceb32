/*
 * Implements the talk window's message and question events. A SetMessage builds its typed text
 * from the translated line with the style prefix in front. On its first update it translates again
 * if the language changed while it waited in the queue. It then types its text each frame and
 * closes on a click once the text is complete. A SetSelection runs as a message first, then shows
 * a centred choice window, and a click on a label pushes that option's events to the queue.
 * ChoiceBuilder collects labels and branches side by side and moves them into a new SetSelection.
 */
#include "events/message_events.h"

#include <algorithm>

#include "app/frame.h"
#include "app/game_state.h"
#include "app/settings.h"
#include "assets/registries.h"
#include "assets/window_image.h"
#include "events/game_context.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "lang/catalogue.h"
#include "text/text_metrics.h"

namespace ev {
namespace {

constexpr int kTextMargin = 25;
constexpr int kLineHeight = 30;
constexpr int kLabelPitch = 30;
// The choice window is centred on this fixed screen point rather than on the layout's view or text
// box.
constexpr int kCentreX = 400;
constexpr int kCentreY = 240;

std::string WithPrefix(std::string_view text) {
    std::string markup(kMessagePrefix);
    markup += text;
    return markup;
}

int LabelWidth(const std::string& label) {
    return adstr::MeasureText(label, assets::fonts[0]);
}

}  // namespace

// The text is translated into the language in use now, and that language is recorded so update can
// tell whether a later change needs a new translation.
SetMessage::SetMessage(const events::GameContext& screen, bool subWindow, std::string_view text)
    : text(screen.TEXT_PX + kTextMargin, screen.TEXT_PY + kTextMargin,
           WithPrefix(::text::Translate(text))),
      source(text),
      subWindow(subWindow),
      language_(::text::Language()) {
    this->text.maxWidth = screen.TEXT_SX - 2 * kTextMargin;
    this->text.text.lineHeight = kLineHeight;
}

void SetMessage::translate() {
    // The typed text is rebuilt from the start at the same place, so typing begins again from the
    // first character; width and line height are set apart from the constructor and have to be
    // copied over.
    adstr::TypedText again(text.left, text.top, WithPrefix(::text::Translate(source)));
    again.maxWidth = text.maxWidth;
    again.text.lineHeight = text.text.lineHeight;
    text = std::move(again);
}

void SetMessage::update(events::GameContext&) {
    // The language check runs only on the first update, the step in which the queue starts the
    // event; a language chosen after that does not change the line.
    if (!started_) {
        started_ = true;
        if (language_ != ::text::Language())
            translate();
    }
    if (app::settings.fastText) {
        text.typeShownLines();
    } else {
        text.update();
    }
    if (app::leftPress != 1)
        return;
    // The first click completes what is shown; a click on a complete text closes it.
    if (text.finished) {
        // For a plain message this makes isFinished true; a SetSelection stays and switches to its
        // choice window.
        done = true;
    } else {
        text.skip();
    }
}

void SetMessage::draw(events::GameContext& screen) {
    text.draw();
    if (subWindow) {
        assets::DrawImage(assets::TalkWindowSub(), screen.TEXT_PX + screen.TEXT_SX - 100,
                          screen.TEXT_PY - 9);
    }
}

SetSelection::SetSelection(const events::GameContext& screen, bool subWindow,
                           std::vector<std::string> labels, std::vector<events::EventList> branches,
                           std::string_view text)
    : SetMessage(screen, subWindow, text),
      labelSources(std::move(labels)),
      branches(std::move(branches)) {
    translateLabels();
}

SetSelection::~SetSelection() {
    assets::DeleteImage(choiceWindow);
}

void SetSelection::translateLabels() {
    labels.clear();
    int widest = 0;
    for (const std::string& source : labelSources) {
        labels.emplace_back(::text::Translate(source));
        widest = std::max(widest, LabelWidth(labels.back()));
    }
    // Two labels with the widest 80 pixels give a window 120 by 100.
    choiceWidth = widest + 40;
    choiceHeight = static_cast<int>(labels.size()) * kLabelPitch + 40;
    // The old frame image is freed before a new one replaces it, since translateLabels runs again
    // when the language changes at start.
    assets::DeleteImage(choiceWindow);
    choiceWindow = assets::BuildWindowImage("data\\images\\common\\talk-window.png", choiceWidth,
                                            choiceHeight);
}

void SetSelection::translate() {
    SetMessage::translate();
    translateLabels();
}

// Three labels give choiceHeight 130, so label 0's top is 240 - 65 + 25 = 200 and label 1's is
// 230.
int SetSelection::labelTop(int index) const {
    return kCentreY - choiceHeight / 2 + 25 + kLabelPitch * index;
}

// Each band is 20 pixels tall with a 30-pixel pitch, and has 2 pixels of slack on each side of the
// text's width; with choiceHeight 100, label 0 answers for y 208 to 227.
int SetSelection::labelAt(int x, int y) const {
    const int h = choiceHeight;
    int hit = -1;
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        const int d = LabelWidth(labels[i]);
        const int left = kCentreX - d / 2;
        // The clickable band sits a little above the drawn label (7 above to 12
        // below its top); players are used to it, so it stays.
        const int top = 258 + kLabelPitch * i - h / 2;
        const int bottom = 277 + kLabelPitch * i - h / 2;
        if (x >= left - 2 && x <= left + d + 2 && y >= top && y <= bottom)
            hit = i;
    }
    return hit;
}

void SetSelection::update(events::GameContext& screen) {
    // The click that completes the message returns here, so the same click cannot also pick an
    // option.
    if (!cancelled && !done) {
        SetMessage::update(screen);
        return;
    }
    if (app::leftPress != 1 || chosen)
        return;
    const int hit = labelAt(app::mouseX, app::mouseY);
    // Labels beyond the branch list cannot be picked. ChoiceBuilder always adds one branch per
    // label.
    if (hit < 0 || hit >= static_cast<int>(branches.size()))
        return;
    assets::PlaySoundIndex(1);
    // Because run starts waiting events before it updates, the chosen branch starts on the next
    // step.
    screen.events.pushAll(std::move(branches[hit]));
    branches.clear();  // the options not taken are dropped with their events
    chosen = true;
}

void SetSelection::draw(events::GameContext& screen) {
    SetMessage::draw(screen);
    // The message text stays drawn under the choice window.
    if (!cancelled && !done)
        return;
    const int w = choiceWidth;
    const int h = choiceHeight;
    assets::DrawImage(choiceWindow, kCentreX - w / 2, kCentreY - h / 2);
    const kit::Colour ink = kit::MakeColour(20, 20, 50);
    const kit::Colour black = kit::MakeColour(0, 0, 0);
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        const int d = LabelWidth(labels[i]);
        const int y = labelTop(i);
        kit::DrawText(kCentreX - d / 2, y, labels[i].c_str(), ink, assets::fonts[0], black);
        if (app::debugOverlay) {
            kit::DrawBox(kCentreX - 2 - d / 2, y - 2, kCentreX + 2 + d / 2, y + 17,
                         kit::MakeColour(255, 0, 0), false);
        }
    }
}

// The builder keeps a reference to the screen, and the text is copied into a string so the
// caller's view need not outlive it.
ChoiceBuilder::ChoiceBuilder(const events::GameContext& screen, bool subWindow,
                             std::string_view text)
    : screen_(screen), subWindow_(subWindow), text_(text) {}

// Both vectors grow together, so labels_[i] and branches_[i] always belong to the same option.
ChoiceBuilder& ChoiceBuilder::option(std::string label, events::EventList events) {
    labels_.push_back(std::move(label));
    branches_.push_back(std::move(events));
    return *this;
}

std::unique_ptr<SetSelection> ChoiceBuilder::build() {
    return std::make_unique<SetSelection>(screen_, subWindow_, std::move(labels_),
                                          std::move(branches_), text_);
}

}  // namespace ev
