/*
 * Checks how markup text becomes elements and how those elements are typed and laid out.
 * adstr::AdvancedString splits a string into text runs and the elements its $<KEY:arg> tags make,
 * carrying font, colour and speed from tag to tag; adstr::TypedText places the elements in lines
 * from a left and top point, reveals them update by update, and scrolls when a fourth line is
 * needed, with skip() completing what is typing. Most tests create a TextEnvironment first, and
 * the layout tests use $<BOX:n>, an element of kind 100 made by a BoxFactory registered under
 * optionalObjectKeys, whose width the placements show to be n.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "kit_fixture.h"
#include "text/advanced_string.h"
#include "text/text_metrics.h"
#include "text/typed_text.h"
#include "text_test_support.h"

namespace {

using text_test::Drawn;
using text_test::Placement;
using text_test::TextEnvironment;

// Returns the kind code of each element in order, so a whole parse can be compared with one
// vector.
std::vector<int> Kinds(const adstr::AdvancedString& text) {
    std::vector<int> kinds;
    for (const auto& element : text.elements)
        kinds.push_back(element->kind());
    return kinds;
}

// The reference dynamic_cast throws std::bad_cast if the element is not a text run, and at()
// throws on a bad index, so a wrong layout fails the test instead of reading bad memory.
const adstr::String& StringAt(const adstr::AdvancedString& text, std::size_t index) {
    return dynamic_cast<const adstr::String&>(*text.elements.at(index));
}

TEST(TextMarkup, ParsesTagsIntoElements) {
    TextEnvironment environment;
    struct Case {
        const char* markup;
        std::vector<int> kinds;
    };
    // Unknown or empty tag names make no element but still split the text around them, $<N> takes
    // no argument, and an unclosed tag or a trailing "$<>" stays as literal text; Latin words
    // become separate runs while Japanese stays one run.
    const Case cases[] = {
        {"", {}},
        {"$<N>", {adstr::kNewLine}},
        {"plain words", {adstr::kString, adstr::kString}},
        {"まだ、こわい。", {adstr::kString}},
        {"a$<P>b$<NEWPAGE>", {adstr::kString, adstr::kString, adstr::kNewPage}},
        {"$<FONT:normal>$<COLOR:1,2,3>$<FPC:2>x", {adstr::kString}},
        {"$<>x$<:arg>y", {adstr::kString, adstr::kString}},
        {"a$<N", {adstr::kString}},
        {"a$<>", {adstr::kString}},
        {"$<SPACE:12>$<WAIT:30>$<N:ignored>", {adstr::kSpace, adstr::kWait, adstr::kNewLine}},
        {"$<BOX:5>", {100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kinds(adstr::AdvancedString(c.markup)), c.kinds) << c.markup;
    }
    EXPECT_EQ(StringAt(adstr::AdvancedString("a$<>"), 0).text(), "a$<>");
    EXPECT_EQ(StringAt(adstr::AdvancedString("a$<N"), 0).text(), "a$<N");
    // Latin text is one run per word, the spaces after it included, so a
    // word that does not fit moves whole to the next line.
    const adstr::AdvancedString words("  I heard  it. $<N>Again");
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < words.elements.size(); ++i) {
        if (words.elements[i]->kind() == adstr::kString)
            runs.push_back(StringAt(words, i).text());
    }
    // Leading spaces form their own run, and the two spaces after "heard" stay with it.
    EXPECT_EQ(runs, (std::vector<std::string>{"  ", "I ", "heard  ", "it. ", "Again"}));
    const adstr::AdvancedString emptyTags("$<>x$<:arg>y");
    EXPECT_EQ(StringAt(emptyTags, 0).text(), "x");
    EXPECT_EQ(StringAt(emptyTags, 1).text(), "y");
}

// COLOR needs three numbers: with two the colour stays 120,60,60, while spaces and empty fields
// are skipped, so " 1 ,,2 3 " reads 1,2,3; FONT:bold picks fonts[1], and a negative FPC reads as 0
// while 65537 keeps its low sixteen bits, 1.
TEST(TextMarkup, TagsSetFontColourAndSpeedOfTheTextAfterThem) {
    TextEnvironment environment;
    const adstr::AdvancedString text(
        "a$<COLOR:120, 60, 60>b$<COLOR:120,60>c$<COLOR: 1 ,,2 3 >d"
        "$<FONT:bold>$<FPC:0>e$<FPC:-2>f$<FPC:65537>g");
    // Seven runs a to g: the font, colour and speed tags make no elements of their own.
    ASSERT_EQ(text.elements.size(), 7u);
    // Before any tag a run is white, typed at speed 3, and has a null font.
    EXPECT_EQ(StringAt(text, 0).colour(), kit::MakeColour(255, 255, 255));
    EXPECT_EQ(StringAt(text, 0).fpc(), 3);
    EXPECT_EQ(StringAt(text, 0).font(), nullptr);
    EXPECT_EQ(StringAt(text, 1).colour(), kit::MakeColour(120, 60, 60));
    EXPECT_EQ(StringAt(text, 2).colour(), kit::MakeColour(120, 60, 60));
    EXPECT_EQ(StringAt(text, 3).colour(), kit::MakeColour(1, 2, 3));
    EXPECT_EQ(StringAt(text, 4).font(), &assets::fonts[1]);
    EXPECT_EQ(StringAt(text, 4).fpc(), 0);
    EXPECT_EQ(StringAt(text, 5).fpc(), 0);
    EXPECT_EQ(StringAt(text, 6).fpc(), 1);
    // Sixteen-bit fields keep the low bits.
    EXPECT_EQ(adstr::AdvancedString("$<SPACE:70000>").elements[0]->width(), 70000 - 65536);
}

class TextMarkupErrors : public KitTest {};

// An unknown key prints a report to stderr and sets app::quitRequested, yet parsing goes on: an
// unknown image or sound still leaves an element of width 0, while an unknown tag name leaves
// none; the flag is reset before each case and after the loop so no other test sees it set.
TEST_F(TextMarkupErrors, MissingKeysAreReportedAndParsingGoesOn) {
    TextEnvironment environment;
    struct Case {
        const char* markup;
        const char* report;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"$<FONT:huge>a", "AdvancedString: invalid font-key = huge", {adstr::kString}},
        {"$<IMG:face>a",
         "AdvancedString: invalid image-key = face",
         {adstr::kImage, adstr::kString}},
        {"$<SOUND:bell>", "AdvancedString: invalid sound-key = bell", {adstr::kSound}},
        {"$<ZAP:1>a", "AdvancedString: invalid OptionalObject-key = ZAP", {adstr::kString}},
    };
    for (const Case& c : cases) {
        app::quitRequested = false;
        ::testing::internal::CaptureStderr();
        const adstr::AdvancedString text(c.markup);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(app::quitRequested) << c.markup;
        EXPECT_NE(printed.find(c.report), std::string::npos) << printed;
        EXPECT_EQ(Kinds(text), c.kinds) << c.markup;
        for (std::size_t i = 0; i < text.elements.size(); ++i) {
            if (text.elements[i]->kind() == adstr::kString) {
                EXPECT_EQ(StringAt(text, i).font(), nullptr);
            } else {
                EXPECT_EQ(text.elements[i]->width(), 0);  // refers to nothing
            }
        }
    }
    app::quitRequested = false;
}

// A full-width character such as あ counts as two typed bytes but three UTF-8 bytes and shows only
// once both typed bytes are reached: for "aあb", 2 typed shows 1 byte, 3 shows 4, and 9 is capped
// at 5; a half-width ｱ counts as one typed byte yet shows all three.
TEST(TextTyping, JapaneseCharactersCountTwoBytesAndShowWhole) {
    // (text, typed bytes) -> UTF-8 bytes shown
    struct Case {
        const char* text;
        int typed;
        int shown;
    };
    const Case cases[] = {
        {"aあb", 0, 0}, {"aあb", 1, 1}, {"aあb", 2, 1}, {"aあb", 3, 4},
        {"aあb", 4, 5}, {"aあb", 9, 5}, {"ｱｲ", 1, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(adstr::VisiblePrefixLength(c.text, c.typed), c.shown) << c.text << c.typed;
    }
    // 1 + 2 + 1 = 4: one byte for a, two for あ, one for ｱ.
    EXPECT_EQ(adstr::TypingBytes("aあｱ"), 4);

    adstr::String run("あい", 1, nullptr, 0);
    EXPECT_EQ(run.visibleBytes(), 0);
    run.step();
    EXPECT_EQ(run.visibleBytes(), 1);
    EXPECT_FALSE(run.isFinished());
    // finish() moves the counter to the run's typing length, 2 + 2 = 4 for two full-width
    // characters.
    run.finish();
    EXPECT_EQ(run.counter(), 4);
    EXPECT_TRUE(run.isFinished());

    // A run at speed 0 is finished from construction, with all 6 UTF-8 bytes of its three
    // characters visible.
    adstr::String instant("いろは", 0, nullptr, 0);
    EXPECT_TRUE(instant.isFinished());
    EXPECT_EQ(instant.visibleBytes(), 6);

    // An overlong run at a slow speed still completes.
    adstr::String slow(std::string(40000, 'a'), 2, nullptr, 0);
    slow.finish();
    EXPECT_TRUE(slow.isFinished());
}

TEST(TextLayout, WideElementsMoveWholeToTheNextLine) {
    TextEnvironment environment;
    struct Case {
        const char* markup;
        std::vector<Placement> drawn;
    };
    const Case cases[] = {
        // Too wide at a line start: that line stays empty, the next element starts another.
        {"$<BOX:400>$<BOX:10>", {{0, 75, 365}, {1, 75, 385}}},
        {"$<BOX:100>$<BOX:400>$<BOX:10>", {{0, 75, 345}, {1, 75, 365}, {2, 75, 385}}},
        // Exactly filling the width still fits.
        {"$<BOX:200>$<BOX:100>$<BOX:1>", {{0, 75, 345}, {1, 275, 345}, {2, 75, 365}}},
        {"$<BOX:10>$<NEWPAGE>$<BOX:10>", {{0, 75, 345}, {1, 85, 345}}},
        {"$<BOX:10>$<N>$<BOX:10>", {{0, 75, 345}, {1, 75, 365}}},
        // At most three lines show.
        {"$<BOX:1>$<N>$<BOX:1>$<N>$<BOX:1>$<N>$<BOX:1>",
         {{0, 75, 345}, {1, 75, 365}, {2, 75, 385}}},
    };
    for (const Case& c : cases) {
        // Drawn records are cleared and BOX is registered afresh before each case, so a case sees
        // only its own placements.
        Drawn().clear();
        assets::optionalObjectKeys.clear();
        assets::optionalObjectKeys.add("BOX", std::make_unique<text_test::BoxFactory>());
        adstr::TypedText text(75, 345, c.markup);
        text.draw();
        EXPECT_EQ(Drawn(), c.drawn) << c.markup;
    }
}

// At speed 1 each one-byte run takes one update, so after three updates a, b and c are done; the
// fourth update sets pageStart to 2, the index of b, before d is typed, and finished is set only
// on the update after d completes.
TEST(TextLayout, FourthLineScrollsTheFirstAwayOneFrameAfterTheThirdIsDone) {
    TextEnvironment environment;
    // Elements: a N b N c N d
    adstr::TypedText text(0, 0, "$<FPC:1>a$<N>b$<N>c$<N>d");
    for (int frame = 0; frame < 3; ++frame)
        text.update();
    EXPECT_TRUE(text.text.elements[4]->isFinished());
    EXPECT_EQ(text.pageStart, 0u);
    text.update();
    EXPECT_EQ(text.pageStart, 2u);
    EXPECT_FALSE(text.text.elements[6]->isFinished());
    text.update();
    EXPECT_TRUE(text.text.elements[6]->isFinished());
    EXPECT_FALSE(text.finished);
    text.update();
    EXPECT_TRUE(text.finished);
}

// After three updates aa is done and bb is half typed; skip completes bb and cc, scrolls to the
// page starting at bb, and leaves dd untyped, so the next update types one byte of it.
TEST(TextLayout, ClickWhileTypingLineTwoOfFiveCompletesThreeLinesAndScrolls) {
    TextEnvironment environment;
    // Elements: aa N bb N cc N dd N ee
    adstr::TypedText text(0, 0, "$<FPC:1>aa$<N>bb$<N>cc$<N>dd$<N>ee");
    for (int frame = 0; frame < 3; ++frame)
        text.update();
    ASSERT_FALSE(text.text.elements[2]->isFinished());
    text.skip();
    EXPECT_TRUE(text.text.elements[2]->isFinished());
    EXPECT_TRUE(text.text.elements[4]->isFinished());
    EXPECT_FALSE(text.text.elements[6]->isFinished());
    EXPECT_EQ(text.pageStart, 2u);
    EXPECT_FALSE(text.finished);
    text.update();
    EXPECT_EQ(static_cast<const adstr::String&>(*text.text.elements[6]).counter(), 1);
}

// x and y type at once, so the 30-update wait sets the count: 31 updates with no click, while a
// click before update n ends the wait and the text finishes on update n + 1.
TEST(TextLayout, WaitHoldsTheTypingUntilItRunsOutOrIsSkipped) {
    TextEnvironment environment;
    struct Case {
        int clickAfter;  // updates before the click; -1 for none
        int finishedAfter;
    };
    for (const Case c : {Case{-1, 31}, Case{5, 6}, Case{0, 1}}) {
        adstr::TypedText text(0, 0, "$<FPC:0>x$<WAIT:30>y");
        int updates = 0;
        while (!text.finished && updates < 100) {
            if (updates == c.clickAfter)
                text.skip();
            text.update();
            ++updates;
        }
        EXPECT_EQ(updates, c.finishedAfter) << c.clickAfter;
    }
}

// Only update() sets finished, even when there is nothing to type.
TEST(TextLayout, EmptyTextIsFinishedAtItsFirstUpdate) {
    adstr::TypedText text(0, 0, "");
    EXPECT_FALSE(text.finished);
    text.update();
    EXPECT_TRUE(text.finished);
}

// Each 400-pixel box fills a line by itself, and scrolling goes on until the last page starts at
// element 3, within the 20-update bound.
TEST(TextLayout, RowsOfOverwideElementsStillScrollToTheEnd) {
    TextEnvironment environment;
    adstr::TypedText text(0, 0, "$<BOX:400>$<BOX:400>$<BOX:400>$<BOX:400>$<BOX:400>");
    int updates = 0;
    while (!text.finished && updates < 20) {
        text.update();
        ++updates;
    }
    EXPECT_TRUE(text.finished);
    EXPECT_EQ(text.pageStart, 3u);
}

}  // namespace
