#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_temp_dir.h"
#include "assets/save_data.h"

namespace {

using Flags = std::map<std::int32_t, std::uint8_t>;

std::string Int32(std::int32_t value) {
    const auto raw = static_cast<std::uint32_t>(value);
    return {static_cast<char>(raw), static_cast<char>(raw >> 8), static_cast<char>(raw >> 16),
            static_cast<char>(raw >> 24)};
}

std::string Entry(std::int32_t key, std::uint8_t value) {
    return Int32(key) + std::string(1, static_cast<char>(value));
}

TEST(AssetsSave, WritesEntriesInAscendingKeyOrder) {
    testdir::ScopedWorkDir dir;
    assets::gameFlags.clear();
    assets::gameFlags[3] = 1;
    assets::gameFlags[1] = 1;
    assets::gameFlags[0] = 7;
    assets::gameFlags[0] = 255;  // set again: one entry, last value
    assets::gameFlags[-5] = 2;
    assets::SaveGameFlags();
    EXPECT_EQ(testdir::ReadFile("save.dat"),
              Int32(4) + Entry(-5, 2) + Entry(0, 255) + Entry(1, 1) + Entry(3, 1));
    EXPECT_FALSE(std::filesystem::exists("save.dat.tmp"));
}

TEST(AssetsSave, LoadsBackWhatItWrote) {
    testdir::ScopedWorkDir dir;
    const Flags written = {{INT32_MIN, 9}, {0, 255}, {1, 1}, {4, 0}, {INT32_MAX, 3}};
    assets::gameFlags = written;
    assets::SaveGameFlags();
    assets::gameFlags = {{77, 1}};  // loading starts from empty
    assets::LoadGameFlags();
    EXPECT_EQ(assets::gameFlags, written);
    EXPECT_TRUE(assets::IsGameFlagSet(0));
    EXPECT_FALSE(assets::IsGameFlagSet(4));  // present but 0
    EXPECT_FALSE(assets::IsGameFlagSet(2));  // absent
}

TEST(AssetsSave, ReadsDamagedFilesAsFarAsTheyAreSound) {
    struct Case {
        const char* name;
        std::string bytes;
        Flags expected;
    };
    const Case cases[] = {
        {"no entries", Int32(0), {}},
        {"shorter than a count", std::string("\x02\x00", 2), {}},
        {"ends inside the second entry", Int32(2) + Entry(0, 255) + Int32(1), {{0, 255}}},
        {"negative count", Int32(-3) + Entry(0, 255), {}},
        {"enormous count", Int32(INT32_MAX) + Entry(2, 1) + Entry(1, 1), {{1, 1}, {2, 1}}},
        {"later duplicate wins", Int32(2) + Entry(1, 1) + Entry(1, 5), {{1, 5}}},
        {"extra bytes after the entries", Int32(1) + Entry(3, 1) + Entry(4, 1), {{3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testdir::ScopedWorkDir dir;
        testdir::WriteFile("save.dat", c.bytes);
        assets::LoadGameFlags();
        EXPECT_EQ(assets::gameFlags, c.expected);
    }
}

TEST(AssetsSave, MissingFileLoadsAsNoFlags) {
    testdir::ScopedWorkDir dir;
    assets::gameFlags = {{0, 255}};
    assets::LoadGameFlags();
    EXPECT_TRUE(assets::gameFlags.empty());
}

TEST(AssetsSave, FailedWriteKeepsThePreviousFileWhole) {
    testdir::ScopedWorkDir dir;
    const std::string previous = Int32(1) + Entry(0, 255);
    testdir::WriteFile("save.dat", previous);
    // The new file cannot be made where it would be written first.
    std::filesystem::create_directory("save.dat.tmp");
    assets::gameFlags = {{0, 255}, {1, 1}};
    assets::SaveGameFlags();
    EXPECT_EQ(testdir::ReadFile("save.dat"), previous);
    EXPECT_EQ(assets::gameFlags.size(), 2u);  // the game goes on with its flags
}

}  // namespace
