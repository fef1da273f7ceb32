// The written lines of every day and of her picture reactions: one set of
// punctuation rules (a full-width space after ？ and ！ inside a line, no
// space at the end of a line, the ellipsis written as pairs of "…"), and each
// line fits the talk window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
