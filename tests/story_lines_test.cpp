// The written lines of every day and of her picture reactions: one set of
// punctuation rules (a full-width space after ？ and ！ inside a line, no
// space at the end of a line, the ellipsis written as pairs of "…"), and each
// line fits the talk window, in Japanese and in the English the game ships.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lang/catalogue.h"
#include "screens/heroine_reactions.h"
#include "stories/stage1_daytime.h"
#include "stories/stage1_night.h"
#include "stories/stage2_daytime.h"
#include "stories/stage2_fatality.h"
#include "stories/stage2_night.h"
#include "stories/stage3_daytime.h"
#include "stories/stage3_fatality.h"
#include "stories/stage3_night.h"
#include "stories/stage4_daytime.h"
#include "stories/stage4_night.h"
#include "stories/stage5_daytime.h"
#include "stories/stage5_fatality.h"
#include "stories/stage5_night.h"
#include "story_support.h"

namespace {

std::vector<const char*> EveryWrittenLine() {
    std::vector<const char*> lines;
    for (const auto& part :
         {stories::Stage1Daytime::WrittenLines(), stories::Stage1Night::WrittenLines(),
          stories::Stage2Daytime::WrittenLines(), stories::Stage2Night::WrittenLines(),
          stories::Stage2Fatality::WrittenLines(), stories::Stage3Daytime::WrittenLines(),
          stories::Stage3Night::WrittenLines(), stories::Stage3Fatality::WrittenLines(),
          stories::Stage4Daytime::WrittenLines(), stories::Stage4Night::WrittenLines(),
          stories::Stage5Daytime::WrittenLines(), stories::Stage5Night::WrittenLines(),
          stories::Stage5Fatality::WrittenLines(), screens::HeroineReactionLines()}) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

TEST(StoryLines, PunctuationCheckTellsFaultsFromSoundLines) {
    struct Case {
        const char* text;
        bool sound;
    };
    const Case cases[] = {
        {"えっ……！？\u3000なに、これ……！？", true},
        {"$<FPC:2>あれ……？$<N>どうして……。", true},
        {"$<COLOR:120,120,150>〔調べられます。[！]マークが出ます。〕", true},
        {"あれ？\u3000なに", true},
        {"……っ！？$<N>なに！", true},
        {"[！]マーク", true},
        {"えっ……！？ なに、これ。", false},
        {"えっ……！？なに、これ。", false},
        {"あれ？ なに", false},
        {"やだ！こわい", false},
        {"あれ……？\u3000$<N>どうして。", false},
        {"あれ…？", false},
        {"あれ……………？", false},
        {"あれ...？", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(story_test::PunctuationFaults(c.text).empty(), c.sound) << c.text;
}

TEST(StoryLines, EveryLineFollowsThePunctuation) {
    story_test::ExpectSoundPunctuation(EveryWrittenLine());
}

TEST(StoryLines, EveryLineFitsTheTalkWindow) {
    story_test::ExpectLinesFitTalkWindow(EveryWrittenLine());
}

// The English catalogue the build compiled into the game's data.
text::Catalogue EnglishCatalogue() {
    std::ifstream in(MIRELUNE_GAME_DIR "/data/lang/en.mo", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return text::ParseCatalogue(bytes);
}

TEST(StoryLines, EveryLineHasAnEnglishLineThatFitsTheTalkWindow) {
    const auto english = EnglishCatalogue();
    ASSERT_FALSE(english.empty());
    std::vector<std::string> translated;
    for (const char* line : EveryWrittenLine()) {
        const auto found = english.find(line);
        if (found == english.end()) {
            ADD_FAILURE() << "no English for " << line;
            continue;
        }
        const std::string& text = found->second;
        // Written as English is: the ellipsis as three full stops (the game's
        // face draws the one-character ellipsis mid-line, as Japanese writes
        // it), no doubled or trailing spaces, no full-width forms left over.
        EXPECT_EQ(text.find("…"), std::string::npos) << text;
        EXPECT_EQ(text.find("  "), std::string::npos) << text;
        EXPECT_NE(text.back(), ' ') << text;
        for (const char32_t c : story_test::Decode(text))
            EXPECT_TRUE(c < 0x3000 || (c > 0x9FFF && c < 0xFF00)) << text;
        translated.push_back(text);
    }
    std::vector<const char*> lines;
    for (const std::string& text : translated)
        lines.push_back(text.c_str());
    story_test::ExpectLinesFitTalkWindow(lines);
}

}  // namespace
