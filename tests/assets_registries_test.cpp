/*
 * Tests the keyed Registry and the global tables built on it. A Registry keeps the first value
 * added under a key and lists keys in the order they were first added. Owned values are destroyed
 * on clear. The font and sound tables are globals, so each test puts them back after use.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assets/registries.h"
#include "kit_fixture.h"
#include "text/element_factory.h"

namespace {

TEST(AssetsRegistry, FirstRegistrationWinsAndKeysKeepTheirOrder) {
    int normal = 1;
    int other = 2;
    assets::Registry<int*> registry;
    registry.add("normal", &normal);
    registry.add("bold", &other);
    // The second add under "normal" is ignored, so the first pointer stays and the key is not
    // listed twice.
    registry.add("normal", &other);
    EXPECT_EQ(registry.get("normal"), &normal);
    EXPECT_EQ(registry.keys(), (std::vector<std::string>{"normal", "bold"}));
    registry.remove("normal");
    EXPECT_FALSE(registry.contains("normal"));
    EXPECT_EQ(registry.keys(), std::vector<std::string>{"bold"});
    // Removing a key that was never added leaves the registry as it was.
    registry.remove("missing");
    EXPECT_EQ(registry.keys().size(), 1u);
}

class CountedFactory : public adstr::ElementFactory {
  public:
    explicit CountedFactory(int& destroyed) : destroyed_(destroyed) {}
    // The counter is held by reference, so it outlives the factories and records each destruction.
    ~CountedFactory() override { ++destroyed_; }

  private:
    int& destroyed_;
};

TEST(AssetsRegistry, ClearDestroysEveryFactory) {
    int destroyed = 0;
    assets::Registry<std::unique_ptr<adstr::ElementFactory>> registry;
    registry.add("shake", std::make_unique<CountedFactory>(destroyed));
    registry.add("wave", std::make_unique<CountedFactory>(destroyed));
    // clear must destroy the owned factories, not just drop their keys, so two adds lead to two
    // destructor calls.
    registry.clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(registry.keys().empty());
    EXPECT_FALSE(registry.contains("shake"));
}

TEST(AssetsTables, FontKeysPointAtTheFirstTwoFonts) {
    assets::fontKeys.clear();
    assets::RegisterFontKeys();
    // Registering twice still gives two keys, because the second round only adds keys that already
    // exist.
    assets::RegisterFontKeys();
    EXPECT_EQ(assets::fontKeys.keys(), (std::vector<std::string>{"normal", "bold"}));
    EXPECT_EQ(assets::fontKeys.get("normal"), &assets::fonts[0]);
    EXPECT_EQ(assets::fontKeys.get("bold"), &assets::fonts[1]);
    assets::fontKeys.clear();
}

// The sound table as start-up loads it: every file at its volume, the alarm
// bell and the phone raised from 3 and 4 so that they can be heard at all.
using AssetsSoundTable = KitInGameDirTest;

TEST_F(AssetsSoundTable, EveryEntryHasItsFileAndVolume) {
    struct Entry {
        const char* file;
        int volume;
    };
    const Entry table[] = {
        {"select-1.wav", 70},      {"select-2.wav", 70},    {"be-found.wav", 70},
        {"door-close.wav", 70},    {"door-open.wav", 70},   {"door-knock-1.wav", 70},
        {"door-knock-2.wav", 70},  {"door-locked.wav", 70}, {"slash.wav", 70},
        {"put.mp3", 70},           {"switch-on.wav", 70},   {"wood.wav", 70},
        {"eat.mp3", 80},           {"swallow.mp3", 100},    {"put-off.wav", 80},
        {"tighten.wav", 80},       {"crush.wav", 80},       {"bgm-clock.wav", 70},
        {"bgm-heartbeat.wav", 70}, {"bgm-night-1.wav", 70}, {"bgm-night-2.mp3", 70},
        {"bgm-noise.mp3", 70},     {"bgm-bell.mp3", 33},    {"bgm-phone.mp3", 39},
    };
    // Stops before loading if the table and the sounds differ in size, so the loop below cannot
    // run past either of them.
    ASSERT_EQ(std::size(table), assets::sounds.size());
    assets::LoadSounds();
    for (std::size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(testing::Message() << "sound " << i);
        EXPECT_STREQ(assets::SoundFile(static_cast<int>(i)), table[i].file);
        EXPECT_EQ(assets::sounds[i].volume, table[i].volume);
    }
    // Entries are set back to {-1, 0} so that later tests do not see the loaded sounds.
    for (assets::SoundEntry& entry : assets::sounds)
        entry = {-1, 0};
}

}  // namespace
