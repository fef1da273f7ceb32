// Translations: reading compiled catalogues (whole, damaged, or lying about
// their size), looking lines up with the Japanese standing for anything the
// catalogue lacks, and choosing the language from the settings or the
// environment.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "app_temp_dir.h"
#include "lang/catalogue.h"
#include "scoped_env.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes value as four bytes at out[at]: most significant first when bigEndian, least significant
// first otherwise, so 0x01020304 becomes 04 03 02 01 in little-endian order; out must already
// reach at + 4 because plain indexing does not grow it.
void Put(std::string& out, std::size_t at, std::uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        out[at + i] = static_cast<char>((value >> shift) & 0xff);
    }
}

// A compiled catalogue as the gettext tools lay it out: a header of seven
// words, the table of originals, the table of translations, then the strings,
// each followed by a zero.
std::string Compile(const Entries& entries, bool bigEndian = false) {
    // With three entries the originals table starts at 28, the translations table at 28 + 24 = 52,
    // and the strings begin at 52 + 24 = 76; words 4, 20 and 24 of the header stay zero.
    const auto count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::string out(translations + 8 * count, '\0');
    Put(out, 0, 0x950412de, bigEndian);
    Put(out, 8, count, bigEndian);
    Put(out, 12, originals, bigEndian);
    Put(out, 16, translations, bigEndian);
    // Each table entry is a length then an offset; the offset is out.size() taken before the text
    // is appended, so it points at the string's first byte, and the trailing zero is not counted
    // in the length.
    auto add = [&](std::uint32_t table, std::uint32_t i, const std::string& text) {
        Put(out, table + 8 * i, static_cast<std::uint32_t>(text.size()), bigEndian);
        Put(out, table + 8 * i + 4, static_cast<std::uint32_t>(out.size()), bigEndian);
        out += text;
        out += '\0';
    };
    for (std::uint32_t i = 0; i < count; ++i)
        add(originals, i, entries[i].first);
    for (std::uint32_t i = 0; i < count; ++i)
        add(translations, i, entries[i].second);
    return out;
}

// Three entries are compiled but parsing yields two: the first, the catalogue header, is left out,
// as the next test checks.
const Entries kLines = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"こわい……。", "I'm scared…"},
    {"$<FPC:2>……だれ？", "$<FPC:2>…Who's there?"},
};

TEST(TextCatalogue, ReadsEntriesInEitherByteOrderLeavingTheHeaderOut) {
    for (const bool bigEndian : {false, true}) {
        const auto entries = text::ParseCatalogue(Compile(kLines, bigEndian));
        EXPECT_EQ(entries.size(), 2u) << bigEndian;
        EXPECT_EQ(entries.at("こわい……。"), "I'm scared…");
        EXPECT_EQ(entries.at("$<FPC:2>……だれ？"), "$<FPC:2>…Who's there?");
    }
}

// Expected counts leave out the header entry, so a fully read kLines gives 2.
TEST(TextCatalogue, DamagedFilesGiveOnlyTheEntriesThatCanBeRead) {
    const std::string whole = Compile(kLines);
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t entries;
    };
    // Cutting three bytes breaks only the last translation, so one entry is left; a translation
    // whose markup differs from its original is dropped, so "いや" survives alone in one case and
    // nothing survives in the other.
    std::vector<Case> cases = {
        {"empty", "", 0},
        {"not a catalogue", std::string(64, 'x'), 0},
        {"cut inside the header", whole.substr(0, 14), 0},
        {"cut inside the strings", whole.substr(0, whole.size() - 3), 1},
        {"a translation changes markup",
         Compile({{"$<N>ねむい", "$<FPC:2>sleepy"}, {"いや", "No"}}), 1},
        {"a translation drops markup", Compile({{"$<COLOR:1,2,3>あ", "ah"}}), 0},
    };
    Case huge{"a count of four billion entries", whole, 0};
    Put(huge.bytes, 8, 0xffffffffu, false);
    cases.push_back(huge);
    Case offset{"a string placed past the end", whole, 1};
    // 28 + 8 * 1 + 4 is the offset word of original 1, the first line after the header; pointing
    // it past the end loses that entry, leaving 1.
    Put(offset.bytes, 28 + 8 * 1 + 4, 0xfffffff0u, false);
    cases.push_back(offset);
    Case length{"a string longer than the file", whole, 1};
    // The translations table starts at 28 + 8 * 3 = 52 and entry 2 sits at 52 + 16 = 68, so this
    // sets the length of the last translation; that entry is lost, leaving 1.
    Put(length.bytes, 28 + 8 * 3 + 8 * 2, 0xffffffffu, false);
    cases.push_back(length);
    Case tables{"tables placed past the end", whole, 0};
    // Word 12 is the originals table's offset, so every entry lies past the end and none is read.
    Put(tables.bytes, 12, 0xfffffffcu, false);
    cases.push_back(tables);
    for (const Case& c : cases)
        EXPECT_EQ(text::ParseCatalogue(c.bytes).size(), c.entries) << c.what;
}

TEST(TextCatalogue, TheJapaneseStandsForWhatTheCatalogueLacks) {
    // Catalogues are written under data/lang in a scoped working folder, and SetLanguage reads
    // data/lang/<language>.mo from there.
    testdir::ScopedWorkDir folder;
    testdir::WriteFile("data/lang/en.mo", Compile(kLines));
    testdir::WriteFile("data/lang/xx.mo", "damaged beyond reading");
    text::SetLanguage("en");
    EXPECT_EQ(text::Translate("こわい……。"), "I'm scared…");
    // A line the catalogue lacks comes back unchanged.
    EXPECT_EQ(text::Translate("まだ訳されていない。"), "まだ訳されていない。");
    // A damaged or missing catalogue leaves every line as written.
    for (const char* language : {"xx", "fr"}) {
        text::SetLanguage(language);
        EXPECT_EQ(text::Translate("こわい……。"), "こわい……。") << language;
    }
    text::SetLanguage("ja");
    EXPECT_EQ(text::Translate("こわい……。"), "こわい……。");
}

using testenv::ScopedEnv;

// Each case gives the setting, then LC_ALL, LC_MESSAGES and LANG, then the expected language: a
// non-empty setting wins, LC_ALL beats LC_MESSAGES beats LANG, an empty LC_ALL is passed over,
// only English locales give "en", and a setting naming no known language gives "ja".
TEST(TextCatalogue, TheSettingWinsThenTheEnvironmentThenJapanese) {
    struct Case {
        const char* setting;
        const char* all;
        const char* messages;
        const char* lang;
        const char* shown;
    };
    const Case cases[] = {
        {"", nullptr, nullptr, nullptr, "ja"},
        {"", nullptr, nullptr, "en_GB.UTF-8", "en"},
        {"", nullptr, nullptr, "de_DE.UTF-8", "ja"},
        {"", nullptr, nullptr, "C.UTF-8", "ja"},
        {"", nullptr, "en_US.UTF-8", "ja_JP.UTF-8", "en"},
        {"", "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "ja"},
        {"", "", nullptr, "en_US", "en"},
        {"ja", nullptr, nullptr, "en_US.UTF-8", "ja"},
        {"en", nullptr, nullptr, "ja_JP.UTF-8", "en"},
        {"../../etc/passwd", nullptr, nullptr, nullptr, "ja"},
    };
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        // Null variables are printed as "-" so a failing case can be told apart from one with
        // empty strings.
        EXPECT_EQ(app::ResolveLanguage(c.setting), c.shown)
            << c.setting << " " << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-")
            << " " << (c.lang ? c.lang : "-");
    }
}

}  // namespace
