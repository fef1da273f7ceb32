// The sound mix as the player hears it: every sound of the table decoded by the
// kit's own audio path (the mixer's chunk, both speakers) at the game's volume,
// measured with a loudness meter (K-weighting, 400 ms blocks every 100 ms,
// absolute and relative gates); and every loop joined end to start as the
// mixer repeats it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app_temp_dir.h"
#include "assets/registries.h"
#include "kit/kit.h"
#include "kit/sound.h"
#include "kit/testing.h"
#include "stories/sounds.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One second-order section, b over a (a0 = 1).
struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The two K-weighting stages for a sample rate, from their analogue corner
// frequencies, gains and Q.
std::array<Biquad, 2> KWeighting(double rate) {
    const double shelfHz = 1681.974450955533, shelfDb = 3.999843853973347,
                 shelfQ = 0.7071752369554196;
    double k = std::tan(kPi * shelfHz / rate);
    const double vh = std::pow(10.0, shelfDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / shelfQ + k * k;
    const Biquad shelf{(vh + vb * k / shelfQ + k * k) / a0, 2.0 * (k * k - vh) / a0,
                       (vh - vb * k / shelfQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                       (1.0 - k / shelfQ + k * k) / a0};
    const double highHz = 38.13547087602444, highQ = 0.5003270373238773;
    k = std::tan(kPi * highHz / rate);
    a0 = 1.0 + k / highQ + k * k;
    const Biquad high{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / highQ + k * k) / a0};
    return {shelf, high};
}

// A loop is filtered twice round, the state carried over, and the second
// pass kept: it sounds so once the mixer has been repeating it.
std::vector<double> Weighted(const std::vector<double>& x, double rate, bool loop) {
    std::vector<double> y = x;
    for (const Biquad& f : KWeighting(rate)) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
            for (std::size_t i = 0; i < y.size(); ++i) {
                const double in = y[i];
                const double out = f.b0 * in + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
                x2 = x1;
                x1 = in;
                y2 = y1;
                y1 = out;
                if (pass == (loop ? 1 : 0))
                    y[i] = out;
            }
        }
    }
    return y;
}

double Lufs(double power) {
    return power > 0 ? -0.691 + 10.0 * std::log10(power) : -120.0;
}

// K-weighted mean square of every 400 ms block, one every 100 ms, summed over
// the channels of interleaved samples (full scale 1). A loop wraps round; a
// one-shot shorter than a block counts as one block padded with silence.
std::vector<double> BlockPowers(const std::vector<double>& samples, int channels, int rate,
                                bool loop) {
    const std::size_t frames = samples.size() / channels;
    const std::size_t block = rate * 4 / 10, hop = rate / 10;
    std::vector<double> power;
    for (int c = 0; c < channels; ++c) {
        std::vector<double> x(frames);
        for (std::size_t i = 0; i < frames; ++i)
            x[i] = samples[i * channels + c];
        const std::vector<double> y = Weighted(x, rate, loop);
        // Prefix sums of the squares.
        const std::size_t span = loop ? frames + block : std::max(frames, block);
        std::vector<double> sums(span + 1, 0.0);
        for (std::size_t i = 0; i < span; ++i) {
            const double v = loop ? y[i % frames] : (i < frames ? y[i] : 0.0);
            sums[i + 1] = sums[i] + v * v;
        }
        const std::size_t last = loop ? frames - 1 : span - block;
        std::size_t b = 0;
        for (std::size_t s = 0; s <= last; s += hop, ++b) {
            if (power.size() <= b)
                power.push_back(0.0);
            power[b] += (sums[s + block] - sums[s]) / block;
        }
    }
    return power;
}

// Interleaved 16-bit samples as the mixer plays them at `gain`, full scale 1.
std::vector<double> AtGain(const std::vector<std::int16_t>& samples, double gain) {
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = samples[i] / 32768.0 * gain;
    return out;
}

// Integrated loudness of block powers: the blocks over the absolute gate
// (-70 LUFS), then those within 10 LU of their mean.
double Gated(const std::vector<double>& power) {
    std::vector<double> loud;
    for (double p : power)
        if (Lufs(p) > -70.0)
            loud.push_back(p);
    if (loud.empty())
        return -120.0;
    double mean = 0;
    for (double p : loud)
        mean += p / loud.size();
    const double gate = Lufs(mean) - 10.0;
    double kept = 0;
    int count = 0;
    for (double p : loud) {
        if (Lufs(p) > gate) {
            kept += p;
            ++count;
        }
    }
    return Lufs(kept / count);
}

// Integrated loudness of interleaved channels (each channel's power counts).
double IntegratedLoudness(const std::vector<std::int16_t>& samples, int channels, int rate,
                          bool loop) {
    return Gated(BlockPowers(AtGain(samples, 1.0), channels, rate, loop));
}

// The kit's volume as a gain in dB: 0..255 onto the mixer's 0..128 as the
// square root of its share of full volume.
double VolumeDb(int volume) {
    const int mixer = std::max(1, static_cast<int>(std::lround(128 * std::sqrt(volume / 255.0))));
    return 20.0 * std::log10(mixer / 128.0);
}

// The same as the factor the mixer scales samples by.
double VolumeGain(int volume) {
    return volume > 0 ? std::pow(10.0, VolumeDb(volume) / 20.0) : 0.0;
}

enum class Kind { Effect, Sting, Music, Ambience };

Kind KindOf(int index) {
    switch (index) {
        case 2:  // being found
        case 8:  // the slash
            return Kind::Sting;
        case 17:  // clock, the daytime bed
        case 18:  // heartbeat
        case 19:  // night 1
        case 20:  // night 2
            return Kind::Music;
        case 21:  // static
        case 22:  // alarm bell
        case 23:  // phone
            return Kind::Ambience;
        default:
            return Kind::Effect;
    }
}

// The momentary loudness (LUFS) of each block.
std::vector<double> Momentary(const std::vector<double>& power) {
    std::vector<double> out;
    for (double p : power)
        out.push_back(Lufs(p));
    return out;
}

double Loudest(const std::vector<double>& momentary) {
    return *std::max_element(momentary.begin(), momentary.end());
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Round a loop's blocks: for every moment, the median of the blocks that lie
// within the 10 s around it (a short sound over the bed does not move it);
// the loudest of these. A cue that falls anywhere in the loop is judged
// against no more than this.
double LoudestTenSecondMedian(const std::vector<double>& momentary) {
    const long n = static_cast<long>(momentary.size());
    double loudest = -120.0;
    std::vector<double> window;
    for (long at = 0; at < n; ++at) {
        window.clear();
        for (long k = -50; k <= 46; ++k)  // blocks starting 5 s before to 4.6 s after
            window.push_back(momentary[((at + k) % n + n) % n]);
        loudest = std::max(loudest, Median(window));
    }
    return loudest;
}

// The game's sound table loaded from the built data, as start-up loads it.
class SoundMix : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::EnableHeadless();
        ASSERT_EQ(kit::Init(), 0);
        if (!kit::HasAudioDevice())
            GTEST_SKIP() << "no audio device: nothing is decoded";
        testdir::InGameDir inGame;
        assets::LoadSounds();
    }
    void TearDown() override {
        for (assets::SoundEntry& entry : assets::sounds)
            entry = {-1, 0};
        kit::End();
    }
    std::vector<std::int16_t> played(int index, int* channels, int* rate) {
        return kit::PlayedSamples(assets::sounds[index].handle, channels, rate);
    }
    // Sound `index` as the mixer plays it at `volume`, full scale 1; the
    // mixer's channels and rate are kept for measuring it.
    std::vector<double> playedAt(int index, int volume) {
        return AtGain(played(index, &channels_, &rate_), VolumeGain(volume));
    }
    // One turn of a night's loops as they run together from the night's start:
    // the bed at its table volume and the static, if any, at the night's.
    std::vector<double> bedOf(const stories::sound::NightMix& mix) {
        std::vector<std::vector<double>> loops{playedAt(mix.bed, assets::sounds[mix.bed].volume)};
        if (mix.noiseVolume > 0)
            loops.push_back(playedAt(stories::sound::kBgmNoise, mix.noiseVolume));
        std::size_t length = 0;
        for (const std::vector<double>& loop : loops)
            length = std::max(length, loop.size());
        std::vector<double> sum(length, 0.0);
        for (const std::vector<double>& loop : loops) {
            for (std::size_t i = 0; i < length; ++i)
                sum[i] += loop[i % loop.size()];
        }
        return sum;
    }
    std::vector<double> momentary(const std::vector<double>& x, bool loop) const {
        return Momentary(BlockPowers(x, channels_, rate_, loop));
    }
    double integrated(const std::vector<double>& x, bool loop) const {
        return x.empty() ? -120.0 : Gated(BlockPowers(x, channels_, rate_, loop));
    }

    int channels_ = 0;
    int rate_ = 0;
};

TEST_F(SoundMix, BedsStingsAndEffectsSitWhereTheMixWantsThem) {
    std::array<double, 24> game{};
    double loudestMusic = -120, quietestSting = 0, loudestEffect = -120;
    for (int i = 0; i < 24; ++i) {
        int channels = 0, rate = 0;
        const std::vector<std::int16_t> samples = played(i, &channels, &rate);
        ASSERT_FALSE(samples.empty()) << "sound " << i;
        const bool loop = i >= 17;
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_GT(*low, -32768) << "sound " << i << " clips";
        EXPECT_LT(*high, 32767) << "sound " << i << " clips";
        game[i] =
            IntegratedLoudness(samples, channels, rate, loop) + VolumeDb(assets::sounds[i].volume);
        switch (KindOf(i)) {
            case Kind::Music:
                loudestMusic = std::max(loudestMusic, game[i]);
                // The beds carry the mix, which should sit near -20 LUFS.
                EXPECT_GE(game[i], -22.5) << "music bed " << i;
                EXPECT_LE(game[i], -18.5) << "music bed " << i;
                break;
            case Kind::Sting:
                quietestSting = std::min(quietestSting, game[i]);
                break;
            case Kind::Effect:
                loudestEffect = std::max(loudestEffect, game[i]);
                break;
            case Kind::Ambience:
                break;
        }
    }
    // The scares are the loudest sounds of the game, well over the beds.
    EXPECT_GE(quietestSting - loudestMusic, 6.0);
    EXPECT_LE(quietestSting - loudestMusic, 10.0);
    EXPECT_GT(quietestSting, loudestEffect + 2.0);
    // Being found is far louder than a knock at the door.
    EXPECT_GT(game[2], game[6] + 6.0);
}

// The door or closet sound that tells her the monster has come in stands at
// least 6 LU over the night's bed at its loudest stretch, wherever in the
// bed's loop it falls (she may hide at any moment), and under the scares.
TEST_F(SoundMix, EveryNightsArrivalStandsClearOverItsBed) {
    double quietestSting = 0;
    for (int sting : {stories::sound::kBeFound, stories::sound::kSlash})
        quietestSting =
            std::min(quietestSting,
                     Loudest(momentary(playedAt(sting, assets::sounds[sting].volume), false)));
    for (int night = 1; night <= 5; ++night) {
        const stories::sound::NightMix& mix = stories::sound::NightMixOf(night);
        const double bed = LoudestTenSecondMedian(momentary(bedOf(mix), true));
        const double arrival =
            Loudest(momentary(playedAt(mix.arrival, assets::sounds[mix.arrival].volume), false));
        EXPECT_GE(arrival - bed, 6.0)
            << "night " << night << ": the arrival at " << arrival << " LUFS over a bed at " << bed;
        EXPECT_LT(arrival, quietestSting) << "night " << night;
    }
}

// On night 4 the alarm clock and the phone ring at least 3 LU over the bed at
// its loudest stretch, so she (and the player) hear what draws it away.
TEST_F(SoundMix, NightFoursAlarmsRingClearOverItsBed) {
    const double bed =
        LoudestTenSecondMedian(momentary(bedOf(stories::sound::NightMixOf(4)), true));
    for (int alarm : {stories::sound::kBgmBell, stories::sound::kBgmPhone}) {
        const double ringing =
            Median(momentary(playedAt(alarm, assets::sounds[alarm].volume), true));
        EXPECT_GE(ringing - bed, 3.0)
            << "sound " << alarm << " at " << ringing << " LUFS over a bed at " << bed;
    }
}

// Every night's bed, with its static, sits at most 3 LU under the mix's
// -20 LUFS and not over it.
TEST_F(SoundMix, EveryNightsBedSitsInTheMix) {
    for (int night = 1; night <= 5; ++night) {
        const double whole = integrated(bedOf(stories::sound::NightMixOf(night)), true);
        EXPECT_GE(whole, -23.0) << "night " << night;
        EXPECT_LE(whole, -19.5) << "night " << night;
    }
}

// The mixer repeats a looped chunk back to back, so its last sample leads
// straight into its first. A gap (silence the encoder added) shows as a drop
// in level at the join, a click as a spike of the signal's curvature there.
TEST_F(SoundMix, LoopsJoinWithoutGapOrClick) {
    for (int i = 17; i < 24; ++i) {
        int channels = 0, rate = 0;
        const std::vector<std::int16_t> samples = played(i, &channels, &rate);
        ASSERT_FALSE(samples.empty()) << "sound " << i;
        const std::size_t frames = samples.size() / channels;
        auto at = [&](long n) {  // the left channel, round the loop
            const long m = static_cast<long>(frames);
            return samples[((n % m + m) % m) * channels] / 32768.0;
        };
        auto rms = [&](long from, long to) {
            double sum = 0;
            for (long n = from; n < to; ++n)
                sum += at(n) * at(n);
            return std::sqrt(sum / (to - from)) + 1e-9;
        };
        const long ms = rate / 1000;
        const double around = std::min(rms(-100 * ms, -20 * ms), rms(20 * ms, 100 * ms));
        if (20 * std::log10(around) > -50) {
            const double atJoin = std::min(rms(-5 * ms, 0), rms(0, 5 * ms));
            EXPECT_GT(20 * std::log10(atJoin / around), -12.0) << "sound " << i << ": a gap";
        }
        // Curvature (second difference) at the join against its spread over
        // the whole loop.
        std::vector<double> curve(frames);
        double square = 0;
        for (std::size_t n = 0; n < frames; ++n) {
            curve[n] = std::abs(at(n + 1) - 2 * at(n) + at(n - 1));
            square += curve[n] * curve[n];
        }
        const double spread = std::sqrt(square / frames) + 1e-9;
        std::vector<double> sorted = curve;
        const std::size_t rank = frames - frames / 10000 - 1;
        std::nth_element(sorted.begin(), sorted.begin() + rank, sorted.end());
        const double rare = std::max(sorted[rank], 4 * spread);
        double join = 0;
        for (long n = -8; n <= 8; ++n)
            join = std::max(join, std::abs(at(n + 1) - 2 * at(n) + at(n - 1)));
        EXPECT_LE(join, 1.5 * rare) << "sound " << i << ": a click at the join (" << join / spread
                                    << " times the usual curvature)";
    }
}

}  // namespace
