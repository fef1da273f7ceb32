// The encoder's record of delay and padding in MP3 files, and the sound the
// kit keeps of a decoding by it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/mp3_gapless.h"
#include "kit/sound.h"
#include "kit_fixture.h"

namespace {

using kit::detail::Mp3Record;
using kit::detail::RecordedSound;
using kit::detail::SampleRange;

std::string ReadGameFile(const std::string& name) {
    std::ifstream in(std::string(MIRELUNE_GAME_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A one-second sound at 44.1 kHz as the encoder writes it: 40 frames of
// sound, 576 samples of delay and 1404 of padding. SDL_mixer's own decoder
// gives 47232 samples for it, and the sound starts at sample 2257 of those
// (its record frame, the delay and 529 of the synthesis filter's delay), as
// measured against the encoded samples.
TEST(Mp3Record, KeepsTheEncodedSoundOfWhateverTheDecoderGave) {
    const Mp3Record second{40, 1152, 44100, 576, 1404};
    struct Case {
        std::uint64_t decoded;
        SampleRange kept;
    } cases[] = {
        {44100, {0, 44100}},         // the decoder honoured the record
        {46080, {1105, 44100}},      // every frame of sound, whole
        {47232, {2257, 44100}},      // the record's frame decoded as silence, too
        {45000, {0, 45000}},         // no decoder's way: left alone
        {47232 + 2304, {0, 49536}},  // more than one frame too many: left alone
        {100, {0, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordedSound(second, c.decoded), c.kept) << c.decoded << " samples decoded";

    // A record that drops nothing leaves every decoding whole.
    const Mp3Record nothingDropped{40, 1152, 44100, 0, 0};
    EXPECT_EQ(RecordedSound(nothingDropped, 47232), (SampleRange{0, 47232}));
}

// The game's looped MP3s carry a record, and the mixer plays exactly the
// samples it names: one period of the loop, with nothing dropped twice where
// the decoder already honoured it.
TEST_F(KitTest, LoopedMp3sPlayExactlyTheSoundTheirRecordNames) {
    if (!kit::HasAudioDevice())
        GTEST_SKIP() << "no mixer: nothing is decoded";
    for (const char* name : {"bgm-night-2.mp3", "bgm-noise.mp3", "bgm-bell.mp3", "bgm-phone.mp3"}) {
        const std::string path = std::string(MIRELUNE_GAME_DIR) + "/data/sounds/" + name;
        const std::optional<Mp3Record> record =
            kit::detail::ReadMp3Record(ReadGameFile(std::string("data/sounds/") + name));
        ASSERT_TRUE(record) << name;
        EXPECT_GE(record->delay, 1152) << name << ": the loop's overlap is dropped at its start";
        const int sound = kit::LoadSound(path.c_str(), 1);
        int channels = 0, rate = 0;
        const std::vector<std::int16_t> samples = kit::PlayedSamples(sound, &channels, &rate);
        ASSERT_EQ(rate, record->rate) << name;
        EXPECT_EQ(samples.size() / channels, record->length()) << name;
    }
}

// Every cut of a real file reads without reaching past its end (the sanitizer
// run watches), and a cut short of the record gives none.
TEST(Mp3Record, CutFilesReadSafely) {
    const std::string whole = ReadGameFile("data/sounds/bgm-bell.mp3");
    ASSERT_TRUE(kit::detail::ReadMp3Record(whole));
    for (std::size_t size = 0; size < 200; ++size) {
        const auto record = kit::detail::ReadMp3Record(whole.substr(0, size));
        if (record) {
            EXPECT_EQ(record->frames, kit::detail::ReadMp3Record(whole)->frames);
        }
    }
    EXPECT_FALSE(kit::detail::ReadMp3Record(whole.substr(0, 40)));
    EXPECT_FALSE(kit::detail::ReadMp3Record(std::string(200, '\xFF')));
}

}  // namespace
