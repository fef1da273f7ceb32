#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit_fixture.h"
#include "scoped_env.h"

namespace {

// A mono 16-bit WAV of a quiet tone lasting `seconds`.
std::string Wav(double seconds) {
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        const auto v = static_cast<std::int16_t>(3000 * std::sin(i * 0.05));
        data += static_cast<char>(v & 0xff);
        data += static_cast<char>((v >> 8) & 0xff);
    }
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                           char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    return "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate * 2) + u16(2) + u16(16) + "data" + u32(data.size()) + data;
}

class KitSoundTest : public KitTest {};

TEST_F(KitSoundTest, GeneratedWavLoadsPlaysAndStops) {
    const std::string path = WriteTempFile("kit_tone.wav", Wav(2.0));
    const int sound = kit::LoadSound(path.c_str(), 2);
    ASSERT_GE(sound, 0);
    kit::SetSoundVolume(sound, 70);
    EXPECT_FALSE(kit::IsSoundPlaying(sound));
    // More plays than buffers restart the oldest; none of it may fail.
    for (int i = 0; i < 3; ++i)
        kit::PlaySound(sound, kit::kPlayOnce);
    EXPECT_EQ(kit::IsSoundPlaying(sound), kit::HasAudioDevice());
    kit::StopSound(sound);
    EXPECT_FALSE(kit::IsSoundPlaying(sound));
    kit::PlaySound(sound, kit::kPlayLoop);
    kit::DeleteSound(sound);
    EXPECT_FALSE(kit::IsSoundPlaying(sound));
    kit::PlaySound(sound, kit::kPlayOnce);  // stale: nothing happens
}

// By the game's clock a sound is heard for as long as it lasts, however fast
// the frames run; a loop until it is stopped. So it is without a device
// (here a driver that does not exist): the player hears nothing, but what is
// timed by the sounds keeps its time, and the driver asked for stays asked for.
class KitSoundClock : public KitTest {
  protected:
    void SetUp() override {}  // each driver starts the kit itself
};

TEST_F(KitSoundClock, HeardForItsLengthOnTheGamesClockWithOrWithoutADevice) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        testenv::ScopedEnv asked("SDL_AUDIODRIVER", driver);
        kit::testing::EnableHeadless();
        ASSERT_EQ(kit::Init(), 0);
        EXPECT_TRUE(kit::HasAudioDevice());
        const std::string path = WriteTempFile("kit_half.wav", Wav(0.5));
        const int sound = kit::LoadSound(path.c_str(), 1);
        ASSERT_GE(sound, 0);
        EXPECT_FALSE(kit::IsSoundHeard(sound));
        kit::PlaySound(sound, kit::kPlayOnce);
        EXPECT_TRUE(kit::IsSoundHeard(sound));
        kit::SleepMs(490);
        EXPECT_TRUE(kit::IsSoundHeard(sound));
        kit::SleepMs(20);
        EXPECT_FALSE(kit::IsSoundHeard(sound));

        kit::PlaySound(sound, kit::kPlayLoop);
        kit::SleepMs(60000);
        EXPECT_TRUE(kit::IsSoundHeard(sound));
        kit::StopSound(sound);
        EXPECT_FALSE(kit::IsSoundHeard(sound));

        kit::PlaySound(sound, kit::kPlayOnce);
        kit::DeleteSound(sound);
        EXPECT_FALSE(kit::IsSoundHeard(sound));
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), driver);
        kit::End();
    }
}

TEST_F(KitSoundTest, MissingOrBrokenFilesGiveNoHandle) {
    EXPECT_EQ(kit::LoadSound("data\\sounds\\nothing.wav", 3), -1);
    if (kit::HasAudioDevice()) {
        const std::string junk = WriteTempFile("kit_junk.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
        EXPECT_EQ(kit::LoadSound(junk.c_str(), 3), -1);
    }
    kit::SetSoundVolume(-1, 10);
    kit::PlaySound(-1, kit::kPlayOnce);
    kit::StopSound(-1);
    EXPECT_FALSE(kit::IsSoundPlaying(-1));
}

// The decoder allocates what a WAV header claims before reading a byte: a
// header past the file or past the bound reads as a missing file.
TEST_F(KitSoundTest, HeadersClaimingHugeSizesGiveNoHandle) {
    const std::string good = Wav(0.1);
    auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = static_cast<char>(value >> (8 * k));
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"as written", good, true},
        {"data claims 4 GB", patched(40, 0xffffffffu), false},
        {"data claims one byte more than the file", patched(40, good.size() - 44 + 1), false},
        {"format chunk claims 4 GB", patched(16, 0xfffffff0u), false},
        // One sample a second, resampled to the mixer's rate, would be gigabytes.
        {"absurdly low rate", patched(24, 1), false},
    };
    for (const auto& c : cases) {
        const int sound = kit::LoadSound(WriteTempFile("kit_claims.wav", c.bytes).c_str(), 1);
        EXPECT_EQ(sound >= 0, c.loads) << c.name;
        kit::DeleteSound(sound);
    }
}

// An MP3 file is decoded whole: one that would decode to more than the bound
// (here 40,000 of the smallest frames, 8 kHz, each resampled about sixfold)
// reads as missing; the game's own MP3 loads.
TEST_F(KitSoundTest, Mp3FilesThatWouldDecodeToGigabytesGiveNoHandle) {
    const std::string frame = std::string("\xff\xe3\x18\xc4", 4) + std::string(68, '\0');
    std::string tiny;
    for (int i = 0; i < 40000; ++i)
        tiny += frame;
    EXPECT_EQ(kit::LoadSound(WriteTempFile("kit_long.mp3", tiny).c_str(), 1), -1);
    EXPECT_EQ(kit::LoadSound(WriteTempFile("kit_text.mp3", "not a sound at all").c_str(), 1), -1);
    const int own = kit::LoadSound(MIRELUNE_GAME_DIR "/data/sounds/put.mp3", 1);
    EXPECT_GE(own, 0);
    kit::DeleteSound(own);
}

}  // namespace
