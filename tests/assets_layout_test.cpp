/*
 * Checks the layout settings that ApplyLayoutLines fills from lines of the form KEY : value, along
 * with their ten defaults. Tokens split on spaces only, the key must match exactly in upper case,
 * and the colon must stand alone as its own token. The value keeps its leading number and is
 * clamped to the range -1000000..1000000, and the last valid line for a key wins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/layout.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::string> lines;
    int expectedViewSx;
};

TEST(AssetsLayout, DefaultsBeforeAnyFile) {
    assets::ResetLayoutSettings();
    const int values[] = {assets::VIEW_PX, assets::VIEW_PY, assets::VIEW_SX, assets::VIEW_SY,
                          assets::TEXT_PX, assets::TEXT_PY, assets::TEXT_SX, assets::TEXT_SY,
                          assets::PIC_PX,  assets::PIC_PY};
    const int defaults[] = {50, 50, 400, 250, 50, 320, 500, 120, 460, 50};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(values[i], defaults[i]) << "setting " << i;
}

TEST(AssetsLayout, SettingLines) {
    // A newline inside one line does not break it either, so the LF-only case reads as VIEW-SX :
    // 50 followed by extra tokens. A line whose value is a word leaves the earlier 420 in place.
    const Case cases[] = {
        {"empty file", {}, 400},
        {"plain line", {"VIEW-SX : 420"}, 420},
        {"last occurrence wins", {"VIEW-SX : 420", "# note", "VIEW-SX : 380"}, 380},
        {"runs of spaces and a fourth token", {"  VIEW-SX    :   420   px  "}, 420},
        {"tabs make one token", {"VIEW-SX\t:\t420"}, 400},
        {"lower-case key", {"view-sx : 420"}, 400},
        {"colon without a space", {"VIEW-SX: 420"}, 400},
        {"equals sign", {"VIEW-SX = 420"}, 400},
        {"digits then letters", {"VIEW-SX : 50abc"}, 50},
        {"signed value", {"VIEW-SX : -12"}, -12},
        {"word instead of a number keeps the value", {"VIEW-SX : 420", "VIEW-SX : wide"}, 420},
        {"two tokens only", {"VIEW-SX :"}, 400},
        {"LF-only run spanning lines", {"VIEW-SX : 50\nVIEW-SY : 90\nVIEW-SX : 70\n"}, 50},
        {"huge value stops at the limit", {"VIEW-SX : 99999999999999999999"}, 1000000},
        {"int limits clamp to the documented range", {"VIEW-SX : 2147483647"}, 1000000},
        {"negative int limit clamps too", {"VIEW-SX : -2147483648"}, -1000000},
        {"the range's ends stay", {"VIEW-SX : -1000000"}, -1000000},
        {"bytes of any kind", {std::string("\xff\x00\x81 : 3", 7), "VIEW-SX : 1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting before each case keeps a value left by the previous case from passing for this
        // case's result.
        assets::ResetLayoutSettings();
        assets::ApplyLayoutLines(c.lines);
        EXPECT_EQ(assets::VIEW_SX, c.expectedViewSx);
        EXPECT_EQ(assets::VIEW_SY, 250);  // untouched keys keep their defaults
    }
}

TEST(AssetsLayout, EveryKeyReachesItsValue) {
    assets::ResetLayoutSettings();
    assets::ApplyLayoutLines({"VIEW-PX : 1", "VIEW-PY : 2", "VIEW-SX : 3", "VIEW-SY : 4",
                              "TEXT-PX : 5", "TEXT-PY : 6", "TEXT-SX : 7", "TEXT-SY : 8",
                              "PIC-PX : 9", "PIC-PY : 10"});
    const int values[] = {assets::VIEW_PX, assets::VIEW_PY, assets::VIEW_SX, assets::VIEW_SY,
                          assets::TEXT_PX, assets::TEXT_PY, assets::TEXT_SX, assets::TEXT_SY,
                          assets::PIC_PX,  assets::PIC_PY};
    // Each key gets its own value from 1 to 10, so two keys wired to the same setting would show
    // up as a mismatch.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(values[i], i + 1);
    // Puts the defaults back for any test that runs after this one.
    assets::ResetLayoutSettings();
}

}  // namespace
