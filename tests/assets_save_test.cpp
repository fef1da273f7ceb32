/*
 * Checks the flag save: SaveGameFlags writes the global assets::gameFlags map to save.dat and
 * LoadGameFlags reads it back. The expected bytes are a four-byte little-endian count followed by
 * one five-byte entry per flag, four key bytes and one value byte, in ascending key order. Each
 * test runs in its own ScopedWorkDir, so save.dat and any temporary file are relative to a fresh
 * folder. Children started with child::Run or fork take on full disks, lost permissions, rival
 * writers and a hard kill, so none of these harms the test process itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app_temp_dir.h"
#include "assets/save_data.h"
#include "child_process.h"

namespace {

using Flags = std::map<std::int32_t, std::uint8_t>;

// Lowest byte first, taken from the unsigned cast so shifting a negative key is well defined: -5
// gives fb ff ff ff and 4 gives 04 00 00 00.
std::string Int32(std::int32_t value) {
    const auto raw = static_cast<std::uint32_t>(value);
    return {static_cast<char>(raw), static_cast<char>(raw >> 8), static_cast<char>(raw >> 16),
            static_cast<char>(raw >> 24)};
}

// One five-byte record as it appears in save.dat, for example Entry(0, 255) is 00 00 00 00 ff.
std::string Entry(std::int32_t key, std::uint8_t value) {
    return Int32(key) + std::string(1, static_cast<char>(value));
}

// The map already iterates -5, 0, 1, 3, so the file is expected as count 4 followed by exactly
// those keys, each with its last value.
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
    // A finished save must leave only save.dat behind, with no temporary file beside it.
    EXPECT_FALSE(std::filesystem::exists("save.dat.tmp"));
}

TEST(AssetsSave, LoadsBackWhatItWrote) {
    testdir::ScopedWorkDir dir;
    // INT32_MIN and INT32_MAX check that the whole key range survives the byte encoding; key 4
    // with value 0 is still stored and read back.
    const Flags written = {{INT32_MIN, 9}, {0, 255}, {1, 1}, {4, 0}, {INT32_MAX, 3}};
    assets::gameFlags = written;
    assets::SaveGameFlags();
    // The stray key 77 must be gone after the load, so loading replaces the map rather than
    // merging into it.
    assets::gameFlags = {{77, 1}};  // loading starts from empty
    assets::LoadGameFlags();
    EXPECT_EQ(assets::gameFlags, written);
    EXPECT_TRUE(assets::IsGameFlagSet(0));
    EXPECT_FALSE(assets::IsGameFlagSet(4));  // present but 0
    EXPECT_FALSE(assets::IsGameFlagSet(2));  // absent
}

// A count is only an upper bound: reading stops at the first incomplete entry and keeps the
// entries before it. For example, "ends inside the second entry" keeps {0, 255} and drops the four
// leftover bytes. A negative count reads nothing, later duplicates overwrite earlier ones, and
// bytes past the counted entries are ignored.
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

// With no save.dat at all, the flags left over from before must still be cleared.
TEST(AssetsSave, MissingFileLoadsAsNoFlags) {
    testdir::ScopedWorkDir dir;
    assets::gameFlags = {{0, 255}};
    assets::LoadGameFlags();
    EXPECT_TRUE(assets::gameFlags.empty());
}

// The names in the working folder, sorted.
std::vector<std::string> FolderNames() {
    // Used after saving to prove that no stray temporary file remains.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save that cannot finish must leave the earlier nine-byte save.dat unchanged and no leftover
// file. The new save would take 14 bytes, 4 for the count plus 2 * 5, so a four-byte size limit
// stops it. A hinder that fails makes the child exit 2, and that fails the test.
TEST(AssetsSave, FailedWriteKeepsThePreviousFileWhole) {
    struct Case {
        const char* name;
        std::function<bool()> hinder;  // run in the saving child before it saves
    };
    const Case cases[] = {
        {"full disk", [] { return child::LimitFileSize(4); }},
        {"read-only folder",
         [] {
             std::filesystem::permissions(".", std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec |
                                                   std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
             // Run as root, the folder mode alone would not stop the write, so the child becomes
             // nobody first.
             return child::DropRoot();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testdir::ScopedWorkDir dir;
        // The folder starts fully writable, so in the full-disk case only the size limit stands in
        // the way.
        std::filesystem::permissions(".", std::filesystem::perms::all);
        const std::string previous = Int32(1) + Entry(0, 255);
        testdir::WriteFile("save.dat", previous);
        const int saved = child::Run([&] {
            if (!c.hinder())
                return 2;
            assets::gameFlags = {{0, 255}, {1, 1}};
            assets::SaveGameFlags();
            return 0;
        });
        // Write access is restored so the parent can read and list the folder and the
        // ScopedWorkDir can remove it.
        std::filesystem::permissions(".", std::filesystem::perms::owner_all);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(testdir::ReadFile("save.dat"), previous);
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"save.dat"});
    }
}

// Whatever stands at save.dat or at a name a temporary file might take, the
// new save is a plain file of the game's own, and nothing is written through a link.
TEST(AssetsSave, PlantedLinksAndFilesAreNeitherFollowedNorTouched) {
    testdir::ScopedWorkDir dir;
    testdir::WriteFile("victim", "victim");
    std::filesystem::create_symlink("victim", "save.dat");
    std::filesystem::create_symlink("victim", "save.dat.tmp");
    for (const char* name : {"save.dat.new", "save.dat~", "save.dat.XXXXXX"})
        testdir::WriteFile(name, "planted");
    const std::vector<std::string> before = FolderNames();
    assets::gameFlags = {{2, 1}};
    assets::SaveGameFlags();
    EXPECT_FALSE(std::filesystem::is_symlink("save.dat"));
    EXPECT_EQ(testdir::ReadFile("save.dat"), Int32(1) + Entry(2, 1));
    EXPECT_EQ(testdir::ReadFile("victim"), "victim");
    EXPECT_EQ(std::filesystem::read_symlink("save.dat.tmp"), "victim");
    for (const char* name : {"save.dat.new", "save.dat~", "save.dat.XXXXXX"})
        EXPECT_EQ(testdir::ReadFile(name), "planted") << name;
    EXPECT_EQ(FolderNames(), before);  // no temporary file is left
}

// Two writers saving at once each use a temporary file of their own, so a
// reader only ever finds one whole save or the other.
TEST(AssetsSave, WritersAtOnceNeverLeaveAPartFile) {
    testdir::ScopedWorkDir dir;
    const Flags shortFlags = {{1, 1}};
    Flags longFlags;
    // Two thousand entries make the long save about 10 KB, so a reader has more chances to land in
    // the middle of a write.
    for (int key = 0; key < 2000; ++key)
        longFlags[key] = 7;
    // A whole save exists before the readers start, so a load never meets a missing file, which
    // would read as empty and count as torn.
    assets::gameFlags = shortFlags;
    assets::SaveGameFlags();
    const auto writer = [](const Flags& flags) {
        return [flags] {
            assets::gameFlags = flags;
            for (int round = 0; round < 1000; ++round)
                assets::SaveGameFlags();
            return 0;
        };
    };
    // Atomic because both writer threads decrement it while the main loop keeps reading it.
    std::atomic<int> running = 2;
    const auto run = [&](const Flags& flags) {
        EXPECT_EQ(child::Run(writer(flags)), 0);
        --running;
    };
    std::thread a(run, shortFlags);
    std::thread b(run, longFlags);
    int torn = 0;
    while (running > 0) {
        assets::LoadGameFlags();
        torn += assets::gameFlags != shortFlags && assets::gameFlags != longFlags;
    }
    a.join();
    b.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"save.dat"});
}

// A game killed outright while it saves leaves the last whole save.
TEST(AssetsSave, KilledWhileSavingLeavesAWholeSave) {
    testdir::ScopedWorkDir dir;
    Flags flags;
    for (int key = 0; key < 5000; ++key)
        flags[key] = 1;
    // A raw fork rather than child::Run, because this child saves forever and only ends when it is
    // killed.
    const pid_t saver = ::fork();
    if (saver == 0) {
        // The value cycles from 1 to 250 so that every save differs from the one before it. All
        // entries share the value, so one whole save holds a single value throughout.
        for (std::uint8_t value = 1;; value = value % 250 + 1) {
            for (auto& entry : flags)
                entry.second = value;
            assets::gameFlags = flags;
            assets::SaveGameFlags();
        }
    }
    ASSERT_GT(saver, 0);
    // Killed in the middle of its saving, after it has saved a few times.
    std::string last;
    int changes = 0;
    // Waits until the file has been seen to change 20 times, capped at a million reads, so the
    // kill falls inside a run of saves.
    for (int reads = 0; changes < 20 && reads < 1000000; ++reads) {
        const std::string now = testdir::ReadFile("save.dat");
        changes += !now.empty() && now != last;
        last = now;
    }
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    ASSERT_EQ(changes, 20);
    assets::LoadGameFlags();
    // All 5000 keys with one common value means the load found one complete save, not a mix of
    // two.
    ASSERT_EQ(assets::gameFlags.size(), flags.size());
    const std::uint8_t value = assets::gameFlags.begin()->second;
    for (const auto& [key, saved] : assets::gameFlags)
        ASSERT_EQ(saved, value) << key;
}

}  // namespace
