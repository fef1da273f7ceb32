/*
 * Checks the talk-window message event and its choice form on a screen fixture. Setup adds a text
 * environment after the base setup, and teardown removes it first, then deletes the talkWindowSub
 * picture one test installs. click() places the mouse and holds the left button for exactly one
 * frame, which is how the tests type, complete, dismiss and choose. The tests follow a message
 * from typing to the click that completes it and the click that removes it, then size and hit-test
 * the choice window and check which branch a choice queues.
 */
#include <gtest/gtest.h>

#include "assets/registries.h"
#include "events/message_events.h"
#include "events_test_support.h"
#include "text_test_support.h"

namespace {

using events_test::ScreenTest;

class TextMessage : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        environment = std::make_unique<text_test::TextEnvironment>();
    }
    void TearDown() override {
        environment.reset();
        assets::DeleteImage(assets::talkWindowSub);
        ScreenTest::TearDown();
    }
    void click(int x = 0, int y = 0) {
        app::mouseX = x;
        app::mouseY = y;
        // The press lasts for exactly one runFrame and is then cleared, so later frames do not see
        // the button still down.
        app::leftPress = 1;
        runFrame();
        app::leftPress = 0;
    }

    std::unique_ptr<text_test::TextEnvironment> environment;
};

TEST_F(TextMessage, TypesInTheTalkWindowWithTheWindowsInkAndSpeed) {
    ev::SetMessage message(*screen, true, "abc");
    EXPECT_EQ(message.text.left, 75);
    EXPECT_EQ(message.text.top, 345);
    EXPECT_EQ(message.text.maxWidth, 450);
    EXPECT_EQ(message.text.maxLines, 3);
    EXPECT_EQ(message.text.text.lineHeight, 30);
    ASSERT_EQ(message.text.text.elements.size(), 1u);
    const auto& run = dynamic_cast<const adstr::String&>(*message.text.text.elements[0]);
    EXPECT_EQ(run.font(), &assets::fonts[0]);
    EXPECT_EQ(run.colour(), kit::MakeColour(20, 20, 60));
    EXPECT_EQ(run.fpc(), 1);
    EXPECT_FALSE(message.canStartNext());
}

TEST_F(TextMessage, DrawsTheSubWindowPictureAboveTheTalkWindowsRightEnd) {
    // The 4 by 4 red picture's top-left pixel lands at (450, 311); the black pixels to its left
    // and above show it is not drawn any further out.
    assets::talkWindowSub = assets::MakeImageRef(SolidGraphic(4, 4, 0xffff0000));
    ev::SetMessage message(*screen, true, "");
    kit::ClearDrawScreen();
    message.draw(*screen);
    EXPECT_EQ(kit::ReadPixel(450, 311), 0xff0000);
    EXPECT_EQ(kit::ReadPixel(449, 311), 0);
    EXPECT_EQ(kit::ReadPixel(450, 310), 0);
}

TEST_F(TextMessage, FirstClickCompletesTheTextAndTheNextDismissesIt) {
    // Four lines, so the click during typing also scrolls.
    screen->events.push(std::make_unique<ev::SetMessage>(*screen, false, "a$<N>b$<N>c$<N>d"));
    // The first frame starts the typing; the click then completes all four lines and, with only
    // three shown, scrolls to the page starting at the element for b.
    runFrame();
    click();
    ASSERT_FALSE(screen->events.isEmpty());
    auto& message = dynamic_cast<ev::SetMessage&>(*screen->events.active().front());
    EXPECT_EQ(message.text.pageStart, 2u);
    EXPECT_FALSE(message.done);
    click();  // nothing is left, but only an update marks the text finished
    EXPECT_FALSE(message.done);
    runFrame();
    EXPECT_TRUE(message.text.finished);
    click();
    EXPECT_TRUE(screen->events.isEmpty());
}

TEST_F(TextMessage, ChoiceWindowIsSizedAndPlacedByItsLabels) {
    // Label widths 32 and 48 pixels.
    ev::SetSelection choice(*screen, false, {"aaaa", "aaaaaa"}, {}, "q");
    // Labels are 8 pixels a character, so the widths are 32 and 48: the window is the widest label
    // plus 40 (48 + 40 = 88) and 40 plus 30 per label high (40 + 60 = 100), centred on (400, 240).
    EXPECT_EQ(choice.choiceWidth, 88);
    EXPECT_EQ(choice.choiceHeight, 100);
    EXPECT_EQ(400 - choice.choiceWidth / 2, 356);
    EXPECT_EQ(240 - choice.choiceHeight / 2, 190);
    EXPECT_EQ(choice.labelTop(0), 215);
    EXPECT_EQ(choice.labelTop(1), 245);
    struct Case {
        int x, y, label;
    };
    // Label 0 answers from 7 above to 12 below its labelTop (208 to 227) and from 2 pixels beyond
    // each end of its 32-pixel width around x 400 (382 to 418); label 1 does the same around 245,
    // over 374 to 426.
    const Case cases[] = {
        {400, 207, -1}, {400, 208, 0},  {400, 227, 0},  {400, 228, -1}, {400, 238, 1},
        {400, 257, 1},  {382, 215, 0},  {381, 215, -1}, {418, 215, 0},  {419, 215, -1},
        {374, 245, 1},  {373, 245, -1}, {426, 245, 1},  {427, 245, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choice.labelAt(c.x, c.y), c.label) << c.x << "," << c.y;
    }
    ev::SetSelection none(*screen, false, {}, {}, "q");
    EXPECT_EQ(none.choiceHeight, 40);
}

TEST_F(TextMessage, ChoosingAnOptionQueuesItsBranchAndDropsTheOthers) {
    std::vector<events::EventList> branches;
    branches.push_back(events::MakeEvents(probe("yes")));
    branches.push_back(events::MakeEvents(probe("no-1"), probe("no-2")));
    screen->events.push(ev::ChoiceBuilder(*screen, false, "q")
                            .option("aaaa", std::move(branches[0]))
                            .option("aaaaaa", std::move(branches[1]))
                            .build());
    runFrame();       // "q" typed
    // The first click after typing only completes the message, so choice.done is set but nothing
    // is chosen, even though the mouse is over label 0.
    click(400, 215);  // dismisses the text over label 0: no choice yet
    ASSERT_FALSE(screen->events.isEmpty());
    auto& choice = dynamic_cast<ev::SetSelection&>(*screen->events.active().front());
    EXPECT_TRUE(choice.done);
    EXPECT_FALSE(choice.chosen);
    // Choosing label 1 destroys the unchosen branch at once, which is when its probe logs "~yes";
    // the chosen probes run and are destroyed on the next frame, in order.
    click(400, 245);               // label 1
    EXPECT_TRUE(log.has("~yes"));  // the other branch is gone
    EXPECT_FALSE(log.has("~no-1"));
    runFrame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"~yes", "no-1@4", "~no-1", "no-2@4", "~no-2"}));
}

TEST_F(TextMessage, OptionsWithoutOrWithEmptyBranches) {
    // One branch for two labels: option 0 gets an empty list, and option 1, beyond the list, has
    // no branch.
    std::vector<events::EventList> branches(1);  // option 0 has an empty branch, option 1 none
    auto choice = std::make_unique<ev::SetSelection>(
        *screen, false, std::vector<std::string>{"aaaa", "aaaaaa"}, std::move(branches), "q");
    ev::SetSelection* raw = choice.get();
    screen->events.push(std::move(choice));
    runFrame();
    click();
    // A label with no branch leaves the choice open, while an empty branch closes it with nothing
    // queued after.
    click(400, 245);  // no branch: stays open
    EXPECT_FALSE(raw->chosen);
    EXPECT_FALSE(screen->events.isEmpty());
    click(400, 215);  // empty branch: chosen, nothing follows
    EXPECT_TRUE(screen->events.isEmpty());
}

}  // namespace
