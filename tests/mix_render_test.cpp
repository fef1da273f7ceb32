// The offline mix: sound calls recorded on the kit's clock and replayed
// through the decoded samples land on the right frames, at the right volume,
// wrap when looped and stop when halted or finished.

#include "autoplay/mix_render.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sound.h"
#include "kit/sound_log.h"
#include "kit/system.h"
#include "kit/testing.h"

namespace {

// A 16-bit 44100 Hz stereo WAV with the same samples on both sides: the
// mixer's own format, so it plays the samples unconverted.
void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
    autoplay::RenderedMix file;
    for (std::int16_t s : samples)
        file.samples.insert(file.samples.end(), {s, s});
    file.channels = 2;
    file.rate = 44100;
    ASSERT_TRUE(autoplay::WriteWav(path, file));
}

class MixRender : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own: the tests of this fixture run side by side,
        // and one's clean-up must not take the other's sounds away.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mirelune-mix-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        WriteWav((dir / "step.wav").string(), std::vector<std::int16_t>(441, 1000));
        std::vector<std::int16_t> rising(100);
        for (int i = 0; i < 100; ++i)
            rising[i] = static_cast<std::int16_t>(i * 100);
        WriteWav((dir / "ramp.wav").string(), rising);
        kit::testing::EnableHeadless();
        ASSERT_EQ(kit::Init(), 0);
        if (!kit::HasAudioDevice())
            GTEST_SKIP() << "no audio device: nothing is decoded";
        // From here on every sound call is recorded; the two sounds are loaded.
        kit::RecordSoundCalls(&calls);
        step = kit::LoadSound((dir / "step.wav").string().c_str(), 2);
        ramp = kit::LoadSound((dir / "ramp.wav").string().c_str(), 1);
        ASSERT_GE(step, 0);
        ASSERT_GE(ramp, 0);
    }
    void TearDown() override {
        kit::RecordSoundCalls(nullptr);
        kit::End();
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::vector<kit::SoundCall> calls;
    int step = -1;  // 441 frames of 1000: 10 ms
    int ramp = -1;  // 0, 100, ..., 9900: 100 frames
};

TEST_F(MixRender, PlaysLandOnTheirFramesAtTheirVolumeAndStop) {
    kit::SetSoundVolume(step, 70);  // the mixer's 67 of 128
    kit::SetSoundVolume(ramp, 255);
    const int start = kit::NowMs();
    kit::PlaySound(ramp, kit::kPlayLoop);
    kit::testing::AdvanceClockMs(50);
    kit::PlaySound(step, kit::kPlayOnce);  // 10 ms long
    kit::testing::AdvanceClockMs(50);
    kit::StopSound(ramp);
    kit::testing::AdvanceClockMs(100);
    const autoplay::RenderedMix mix = autoplay::RenderMix(calls, kit::NowMs());
    ASSERT_EQ(mix.rate, 44100);
    ASSERT_EQ(mix.channels, 2);
    ASSERT_EQ(mix.samples.size(), static_cast<std::size_t>(kit::NowMs()) * 441 / 10 * 2);
    const long rampFrom = static_cast<long>(start) * 441 / 10;
    auto at = [&](long frame, int channel) { return mix.samples[frame * 2 + channel]; };
    for (int c = 0; c < 2; ++c) {
        // Nothing before the first play; the loop wraps round its 100 frames.
        if (rampFrom > 0) {
            EXPECT_EQ(at(rampFrom - 1, c), 0);
        }
        EXPECT_EQ(at(rampFrom + 250, c), 5000);
        // The step joins 50 ms on, scaled as the mixer scales (truncated).
        const long stepFrom = rampFrom + 2205;
        EXPECT_EQ(at(stepFrom - 1, c), ((2205 - 1) % 100) * 100);
        EXPECT_EQ(at(stepFrom + 3, c), ((2205 + 3) % 100) * 100 + 1000 * 67 / 128);
        // Both have stopped: the step ran out, the loop was halted.
        for (long f = rampFrom + 4410; f < static_cast<long>(mix.samples.size()) / 2; ++f)
            ASSERT_EQ(at(f, c), 0) << "frame " << f;
    }
    EXPECT_EQ(mix.clipped, 0);
}

// Each sound's own calls render its track alone: its plays, its volume and
// the halts of its channels, nothing of the others; the tracks add up to the
// whole mix.
TEST_F(MixRender, EachSoundsTrackHoldsItsPlaysAloneAndTheTracksAddUp) {
    kit::SetSoundVolume(ramp, 255);
    kit::PlaySound(ramp, kit::kPlayLoop);
    kit::testing::AdvanceClockMs(30);
    kit::SetSoundVolume(step, 70);
    kit::PlaySound(step, kit::kPlayOnce);
    kit::testing::AdvanceClockMs(30);
    kit::SetSoundVolume(ramp, 70);  // only the ramp's level drops
    kit::PlaySound(step, kit::kPlayOnce);
    kit::testing::AdvanceClockMs(30);
    kit::StopSound(ramp);
    kit::testing::AdvanceClockMs(30);
    const int end = kit::NowMs();
    const autoplay::RenderedMix whole = autoplay::RenderMix(calls, end);
    const autoplay::RenderedMix stepTrack =
        autoplay::RenderMix(autoplay::CallsOfSound(calls, step), end);
    const autoplay::RenderedMix rampTrack =
        autoplay::RenderMix(autoplay::CallsOfSound(calls, ramp), end);
    for (const kit::SoundCall& call : autoplay::CallsOfSound(calls, step))
        EXPECT_TRUE(call.handle == step || call.what == kit::SoundCall::What::Halt);
    ASSERT_EQ(stepTrack.samples.size(), whole.samples.size());
    ASSERT_EQ(rampTrack.samples.size(), whole.samples.size());
    long stepHeard = 0, rampHeard = 0;
    for (std::size_t i = 0; i < whole.samples.size(); ++i) {
        ASSERT_EQ(stepTrack.samples[i] + rampTrack.samples[i], whole.samples[i]) << "sample " << i;
        stepHeard += stepTrack.samples[i] != 0;
        rampHeard += rampTrack.samples[i] != 0;
    }
    // Two plays of 441 frames on both speakers; the ramp loops until halted
    // 90 ms in (one sample in a hundred of its loop is zero).
    EXPECT_EQ(stepHeard, 2 * 441 * 2);
    EXPECT_GT(rampHeard, 3969 * 2 * 98 / 100);
    EXPECT_LT(rampHeard, 3969 * 2);
}

}  // namespace
