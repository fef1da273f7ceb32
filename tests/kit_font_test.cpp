/*
 * Tests the kit's text drawing on a headless screen. Each test makes a font, draws with it and
 * reads pixels back to count what lit up. It also measures widths, which are passed lengths in
 * bytes of UTF-8 text. The tests cover a face by name, fallback faces, edged outlines, the draw
 * brightness and a font that has been deleted.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit_fixture.h"

namespace {

class KitFontTest : public KitTest {
  protected:
    // Counts pixels of the area that are not black.
    static int LitPixels(int x0, int y0, int x1, int y1, long colour = -1) {
        // The area is half-open, from x0 and y0 up to x1 and y1. With the default colour of -1 any
        // pixel above 0 counts; otherwise only an exact match counts.
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const long p = kit::ReadPixel(x, y);
                if (colour < 0 ? p > 0 : p == colour)
                    ++lit;
            }
        }
        return lit;
    }
};

const char kJapanese[] = "\xE3\x81\x82\xE3\x81\x84\xE6\x97\xA5";  // "aiu"-like kana and a kanji

TEST_F(KitFontTest, JapaneseFaceRendersAndMeasures) {
    const int font = kit::CreateFont("\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA", 20, 6,
                                     kit::kFontAntialiased);
    // A negative handle means the font was not made.
    ASSERT_GE(font, 0);
    // The size is the character cell, one and a half em: a full-width character is 13 wide.
    EXPECT_NEAR(kit::TextWidth(kJapanese, 3, font), 13, 1);
    EXPECT_GT(kit::FontHeight(font), 10);
    kit::DrawText(10, 10, kJapanese, kit::MakeColour(255, 255, 255), font, 0);
    EXPECT_GT(LitPixels(10, 10, 90, 40), 60);
    // Nothing outside the text's box.
    EXPECT_EQ(LitPixels(100, 10, 200, 40), 0);

    // kJapanese is three 3-byte UTF-8 characters, so 3 bytes measure one character and 6 bytes
    // measure two.
    const int one = kit::TextWidth(kJapanese, 3, font);
    const int two = kit::TextWidth(kJapanese, 6, font);
    EXPECT_GT(one, 10);
    EXPECT_GT(two, one);
    // A length that ends inside a character measures only the whole characters.
    EXPECT_EQ(kit::TextWidth(kJapanese, 5, font), one);
    EXPECT_EQ(kit::TextWidth(kJapanese, 0, font), 0);
    // A length past the string's 9 bytes measures the same as the whole string.
    EXPECT_EQ(kit::TextWidth(kJapanese, 100, font), kit::TextWidth(kJapanese, 9, font));
    EXPECT_GT(kit::TextWidth("abcdef", 6, font), kit::TextWidth("abc", 3, font));
}

TEST_F(KitFontTest, MissingFaceAndDefaultFaceStillDrawJapanese) {
    // A face name no system has, the default font, a null name and an empty name must each still
    // give a handle that draws the kana.
    for (const int font :
         {kit::CreateFont("No Such Face At All", 16, 3, kit::kFontAntialiased), kit::DefaultFont(),
          kit::CreateFont(nullptr, 10, 3, kit::kFontEdged), kit::CreateFont("", 12, 8, 0)}) {
        ASSERT_GE(font, 0);
        // The screen is cleared for each font so pixels left by the previous one are not counted.
        kit::ClearDrawScreen();
        kit::DrawText(0, 0, kJapanese, kit::MakeColour(255, 255, 255), font, 0);
        EXPECT_GT(LitPixels(0, 0, 60, 30), 20);
    }
}

TEST_F(KitFontTest, EdgedTextIsOutlinedInTheEdgeColour) {
    const int font = kit::CreateFont(nullptr, 16, 3, kit::kFontEdged);
    // A single stroke in white with a red edge. The fill and the outline are counted separately
    // below.
    kit::DrawText(20, 20, "I", kit::MakeColour(255, 255, 255), font, kit::MakeColour(255, 0, 0));
    int white = 0, reddish = 0;
    for (int y = 10; y < 50; ++y) {
        for (int x = 10; x < 40; ++x) {
            const long p = kit::ReadPixel(x, y);
            white += p == 0xffffff;
            // The outline is antialiased: red, without green or blue.
            reddish += (p >> 16) > 100 && (p & 0xffff) == 0;
        }
    }
    EXPECT_GT(white, 5);
    EXPECT_GT(reddish, 10);
}

TEST_F(KitFontTest, TextFollowsBrightnessAndRepeatsFromTheCache) {
    const int font = kit::CreateFont(nullptr, 16, 3, kit::kFontAntialiased);
    // The brightness scales the white text down to pure green, so no pixel may stay white.
    kit::SetDrawBright(0, 255, 0);
    // The same string is drawn on three frames, and each draw must keep the tint.
    for (int frame = 0; frame < 3; ++frame) {
        kit::ClearDrawScreen();
        kit::DrawText(0, 0, "Mirelune", kit::MakeColour(255, 255, 255), font, 0);
        EXPECT_GT(LitPixels(0, 0, 80, 24, 0x00ff00), 10) << frame;
        EXPECT_EQ(LitPixels(0, 0, 80, 24, 0xffffff), 0) << frame;
    }
    kit::SetDrawBright(255, 255, 255);
    kit::DeleteFont(font);
    // Drawing with a deleted handle must do nothing, and measuring with it gives 0.
    kit::DrawText(0, 0, "gone", kit::MakeColour(255, 255, 255), font, 0);
    EXPECT_EQ(kit::TextWidth("gone", 4, font), 0);
    EXPECT_EQ(kit::FontHeight(-1), 0);
}

}  // namespace
