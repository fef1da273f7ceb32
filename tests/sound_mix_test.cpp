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

// Integrated loudness of interleaved channels (each channel's power counts).
double IntegratedLoudness(const std::vector<std::int16_t>& samples, int channels, int rate,
                          bool loop) {
    const std::size_t frames = samples.size() / channels;
    const std::size_t block = rate * 4 / 10, hop = rate / 10;
    std::vector<double> power;  // per block, summed over channels
    for (int c = 0; c < channels; ++c) {
        std::vector<double> x(frames);
        for (std::size_t i = 0; i < frames; ++i)
            x[i] = samples[i * channels + c] / 32768.0;
        const std::vector<double> y = Weighted(x, rate, loop);
        // Prefix sums of the squares; a loop wraps, a short sound counts as
        // one block padded with silence.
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

// The kit's volume as a gain in dB: 0..255 onto the mixer's 0..128 as the
// square root of its share of full volume.
double VolumeDb(int volume) {
    const int mixer = std::max(1, static_cast<int>(std::lround(128 * std::sqrt(volume / 255.0))));
    return 20.0 * std::log10(mixer / 128.0);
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
                EXPECT_GE(game[i], -21.5) << "music bed " << i;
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
