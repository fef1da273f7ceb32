// The made sound files: every entry of the sound table exists in the format its
// name promises, WAV files hold audible, unclipped 16-bit audio, one-shot effects
// start and end quietly, and music loops wrap without a jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sound.h"
#include "kit/testing.h"

namespace {

struct SoundFile {
    const char* name;
    bool loops;
};

// The game's sound table, in order.
const SoundFile kSounds[] = {
    {"select-1.wav", false},     {"select-2.wav", false},    {"be-found.wav", false},
    {"door-close.wav", false},   {"door-open.wav", false},   {"door-knock-1.wav", false},
    {"door-knock-2.wav", false}, {"door-locked.wav", false}, {"slash.wav", false},
    {"put.mp3", false},          {"switch-on.wav", false},   {"wood.wav", false},
    {"eat.mp3", false},          {"swallow.mp3", false},     {"put-off.wav", false},
    {"tighten.wav", false},      {"crush.wav", false},       {"bgm-clock.wav", true},
    {"bgm-heartbeat.wav", true}, {"bgm-night-1.wav", true},  {"bgm-night-2.mp3", true},
    {"bgm-noise.mp3", true},     {"bgm-bell.mp3", true},     {"bgm-phone.mp3", true},
};

std::string SoundPath(const char* name) {
    return std::string(MIRELUNE_GAME_DIR) + "/data/sounds/" + name;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}

struct Wav {
    std::string error;  // empty when the file was understood
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int format = 0;
    std::vector<int16_t> samples;  // first channel only
};

// Walks the RIFF chunks the way a loader does, so a bad size field is caught.
Wav ParseWav(const std::vector<uint8_t>& b) {
    Wav wav;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        wav.error = "not a RIFF WAVE file";
        return wav;
    }
    size_t at = 12;
    bool have_format = false;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) {
            wav.error = "chunk " + id + " runs past the end of the file";
            return wav;
        }
        if (id == "fmt " && size >= 16) {
            wav.format = Le16(b, body);
            wav.channels = Le16(b, body + 2);
            wav.rate = static_cast<int>(Le32(b, body + 4));
            wav.bits = Le16(b, body + 14);
            have_format = true;
        } else if (id == "data") {
            if (!have_format || wav.bits != 16 || wav.channels < 1) {
                wav.error = "data before a 16-bit PCM format chunk";
                return wav;
            }
            const size_t frame = 2 * wav.channels;
            for (size_t i = body; i + frame <= body + size; i += frame) {
                wav.samples.push_back(static_cast<int16_t>(Le16(b, i)));
            }
        }
        at = body + size + (size & 1);
    }
    if (!have_format)
        wav.error = "no format chunk";
    return wav;
}

TEST(SoundFiles, EveryTableEntryExistsInTheFormatItsNameSays) {
    for (const SoundFile& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const std::vector<uint8_t> bytes = ReadBytes(SoundPath(sound.name));
        ASSERT_GT(bytes.size(), 1000u);
        if (EndsWith(sound.name, ".wav")) {
            const Wav wav = ParseWav(bytes);
            ASSERT_EQ(wav.error, "");
            EXPECT_EQ(wav.format, 1);  // PCM
            EXPECT_EQ(wav.bits, 16);
            EXPECT_EQ(wav.rate, 44100);
            EXPECT_GT(wav.samples.size(), 44100u / 20);
        } else {
            // A bare MPEG-1 Layer III stream at 44.1 kHz: the first frame header
            // opens the file (no tag in front of it).
            ASSERT_EQ(bytes[0], 0xFF);
            EXPECT_EQ(bytes[1] & 0xFE, 0xFA);         // sync, MPEG-1, Layer III
            EXPECT_EQ((bytes[2] >> 2) & 0x03, 0);     // 44100 Hz
            EXPECT_NE((bytes[2] >> 4) & 0x0F, 0x0F);  // a valid bit rate
        }
    }
}

TEST(SoundFiles, WavFilesAreAudibleCleanAndSeamless) {
    for (const SoundFile& sound : kSounds) {
        if (!EndsWith(sound.name, ".wav"))
            continue;
        SCOPED_TRACE(sound.name);
        const Wav wav = ParseWav(ReadBytes(SoundPath(sound.name)));
        ASSERT_EQ(wav.error, "");
        ASSERT_GT(wav.samples.size(), 2u);
        const std::vector<int16_t>& s = wav.samples;
        int peak = 0;
        int largest_step = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(int(s[i])));
            if (i > 0)
                largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
        }
        // Louder than -30 dBFS, and never pinned at full scale.
        EXPECT_GT(peak, 1036);
        EXPECT_LT(peak, 32767);
        const int first = s.front();
        const int last = s.back();
        if (sound.loops) {
            // The wrap from the last sample to the first is no bigger a step
            // than half the largest step inside the loop.
            EXPECT_LE(2 * std::abs(first - last), largest_step);
        } else {
            // Effects fade in and out: no click at either end.
            EXPECT_LE(100 * std::max(std::abs(first), std::abs(last)), peak);
        }
    }
}

// The game loads every entry with three playback buffers; each must decode in
// the kit's own loader, WAV and MP3 alike, and start playing when asked.
TEST(SoundFiles, TheKitLoadsAndPlaysEveryEntry) {
    kit::testing::EnableHeadless();
    ASSERT_EQ(kit::Init(), 0);
    for (const SoundFile& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const int handle = kit::LoadSound(SoundPath(sound.name).c_str(), 3);
        ASSERT_GE(handle, 0);
        if (kit::HasAudioDevice()) {
            kit::PlaySound(handle, sound.loops ? kit::kPlayLoop : kit::kPlayOnce);
            EXPECT_TRUE(kit::IsSoundPlaying(handle));
            kit::StopSound(handle);
        }
        kit::DeleteSound(handle);
    }
    kit::End();
}

}  // namespace
