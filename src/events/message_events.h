#pragma once
// The talk window's events: a message typed into the window and dismissed by
// a click, and a question whose choice window hands the chosen option's
// events to the queue.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/image_ref.h"
#include "events/event.h"
#include "text/typed_text.h"

namespace ev {

// Every message starts in the window's font, a dark ink and quick typing; the
// text's own tags may change them.
inline constexpr std::string_view kMessagePrefix = "$<FONT:normal>$<COLOR:20,20,60>$<FPC:1>";

class SetMessage : public events::Event {
  public:
    // `subWindow` also shows the small picture on the talk window's top edge.
    SetMessage(const events::GameContext& screen, bool subWindow, std::string_view text);

    void update(events::GameContext& screen) override;
    void draw(events::GameContext& screen) override;
    bool canStartNext() const override { return false; }
    bool isFinished() const override { return cancelled || done; }

    adstr::TypedText text;
    // The line as written, before translation: what scripts and checks name.
    std::string source;
    bool subWindow;
    bool done = false;

  protected:
    // Puts what the event shows into the game's language now. Called when the
    // event starts, so that a language chosen while the line waited in the
    // queue is the one it is shown in.
    virtual void translate();

  private:
    // The language `text` was translated into.
    std::string language_;
    bool started_ = false;
};

class SetSelection : public SetMessage {
  public:
    // Option i is `labels[i]`, followed by the events of `branches[i]`; an
    // option without a branch cannot be chosen.
    SetSelection(const events::GameContext& screen, bool subWindow, std::vector<std::string> labels,
                 std::vector<events::EventList> branches, std::string_view text);
    ~SetSelection() override;
    SetSelection(const SetSelection&) = delete;
    SetSelection& operator=(const SetSelection&) = delete;

    void update(events::GameContext& screen) override;
    void draw(events::GameContext& screen) override;
    bool isFinished() const override { return cancelled || chosen; }

    // The label under the pointer, last one wins; -1 for none.
    int labelAt(int x, int y) const;
    // Top of label i's text.
    int labelTop(int index) const;

    // The labels as shown, and as written.
    std::vector<std::string> labels;
    std::vector<std::string> labelSources;
    std::vector<events::EventList> branches;
    assets::ImageRef choiceWindow;
    // The window's intended size; the labels are placed by it even when the
    // frame picture could not be made.
    int choiceWidth = 0;
    int choiceHeight = 0;
    bool chosen = false;

  protected:
    void translate() override;

  private:
    // The labels in the game's language, and the choice window sized to them.
    void translateLabels();
};

// Builds a question option by option:
//   ChoiceBuilder(screen, true, "text").option("はい", MakeEvents(...)).option("いいえ").build()
class ChoiceBuilder {
  public:
    ChoiceBuilder(const events::GameContext& screen, bool subWindow, std::string_view text);
    // An option followed by `events` (none: chosen normally, nothing follows).
    ChoiceBuilder& option(std::string label, events::EventList events = {});
    std::unique_ptr<SetSelection> build();

  private:
    const events::GameContext& screen_;
    bool subWindow_;
    std::string text_;
    std::vector<std::string> labels_;
    std::vector<events::EventList> branches_;
};

}  // namespace ev
