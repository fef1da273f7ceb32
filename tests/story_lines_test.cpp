// The written lines of days 3 to 5 and of her picture reactions follow one
// set of punctuation rules: a full-width space after ？ and ！ inside a line,
// no space at the end of a line, and the ellipsis written as pairs of "…".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/heroine_reactions.h"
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

constexpr char32_t kQuestion = U'？';
constexpr char32_t kExclamation = U'！';
constexpr char32_t kEllipsis = U'…';
constexpr char32_t kFullWidthSpace = U'\u3000';

std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// The shown lines of a text: markup tags dropped, $<N> starting a new line.
std::vector<std::u32string> ShownLines(const std::string& text) {
    std::vector<std::u32string> lines(1);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t tag = text.find("$<", at);
        lines.back() += Decode(text.substr(at, tag == std::string::npos ? tag : tag - at));
        if (tag == std::string::npos)
            break;
        const std::size_t end = text.find('>', tag);
        if (text.compare(tag, 4, "$<N>") == 0)
            lines.emplace_back();
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// What breaks the rules in one text; empty when it follows them.
std::vector<std::string> PunctuationFaults(const std::string& text) {
    std::vector<std::string> faults;
    for (const std::u32string& line : ShownLines(text)) {
        if (!line.empty() && (line.back() == U' ' || line.back() == kFullWidthSpace))
            faults.push_back("space at the end of a line");
        if (line.find(U"...") != std::u32string::npos)
            faults.push_back("ellipsis written with full stops");
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char32_t c = line[i];
            if (c == kEllipsis) {
                std::size_t run = 1;
                while (i + run < line.size() && line[i + run] == kEllipsis)
                    ++run;
                if (run % 2 != 0)
                    faults.push_back("ellipsis not in pairs");
                i += run - 1;
            } else if ((c == kQuestion || c == kExclamation) && i + 1 < line.size()) {
                const char32_t next = line[i + 1];
                if (next != kQuestion && next != kExclamation && next != kFullWidthSpace &&
                    next != U'」' && next != U'）' && next != U'〕' && next != U']')
                    faults.push_back("no full-width space after ？ or ！");
            }
        }
    }
    return faults;
}

std::vector<const char*> LinesOfDaysThreeToFive() {
    std::vector<const char*> lines;
    for (const auto& part :
         {stories::Stage3Daytime::WrittenLines(), stories::Stage3Night::WrittenLines(),
          stories::Stage3Fatality::WrittenLines(), stories::Stage4Daytime::WrittenLines(),
          stories::Stage4Night::WrittenLines(), stories::Stage5Daytime::WrittenLines(),
          stories::Stage5Night::WrittenLines(), stories::Stage5Fatality::WrittenLines(),
          screens::HeroineReactionLines()}) {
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
        {"えっ……！？ なに、これ。", false},
        {"えっ……！？なに、これ。", false},
        {"あれ……？\u3000$<N>どうして。", false},
        {"あれ…？", false},
        {"あれ……………？", false},
        {"あれ...？", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PunctuationFaults(c.text).empty(), c.sound) << c.text;
}

TEST(StoryLines, EveryLineOfDaysThreeToFiveFollowsThePunctuation) {
    for (const char* line : LinesOfDaysThreeToFive()) {
        for (const std::string& fault : PunctuationFaults(line))
            ADD_FAILURE() << fault << ": " << line;
    }
}

TEST(StoryLines, HerPictureReactionsFitTheTalkWindow) {
    story_test::ExpectLinesFitTalkWindow(screens::HeroineReactionLines());
}

}  // namespace
