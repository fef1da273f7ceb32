/*
 * Rebuilds the sound a run played from its log of sound calls and writes it as a WAV file.
 * RenderMix decodes each handle's samples once with kit::PlayedSamples and turns call times from
 * milliseconds into sample frames. It gathers each mixer channel's plays, shortened by halts, and
 * each handle's volume changes. It then sums every play into one buffer and clamps it to 16 bits,
 * counting the samples that clip. CallsOfSound narrows a log to one sound so it can be rendered
 * alone, and WriteWav stores a rendered mix.
 */
#include "autoplay/mix_render.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "kit/file_write.h"

namespace autoplay {

namespace {

// One play of a decoded sound on a mixer channel, counted in sample frames; end stays at the
// largest long until a Halt on that channel shortens it.
struct Play {
    int handle;
    long start;  // frames
    long end;    // frames, exclusive
    bool loop;
};

// Appends the low `bytes` bytes of value, least significant first.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

RenderedMix RenderMix(const std::vector<kit::SoundCall>& calls, int endMs) {
    RenderedMix mix;
    std::map<int, std::vector<std::int16_t>> decoded;
    for (const kit::SoundCall& call : calls) {
        // Negative handles and handles already decoded are skipped, so each sound is decoded once;
        // a sound with no samples is left out, and its plays are ignored later.
        if (call.handle < 0 || decoded.count(call.handle))
            continue;
        int channels = 0, rate = 0;
        std::vector<std::int16_t> samples = kit::PlayedSamples(call.handle, &channels, &rate);
        if (samples.empty())
            continue;
        // The whole mix takes the channel count and rate of the last sound decoded.
        mix.channels = channels;
        mix.rate = rate;
        decoded.emplace(call.handle, std::move(samples));
    }
    if (mix.channels <= 0 || mix.rate <= 0 || endMs <= 0)
        return mix;
    // Milliseconds to sample frames, with negatives read as 0: at 44100 Hz, 1500 ms gives 66150.
    // The product is taken in long long.
    const auto frameAt = [&](int ms) {
        return static_cast<long>(static_cast<long long>(std::max(ms, 0)) * mix.rate / 1000);
    };
    const long frames = frameAt(endMs);

    // Each mixer channel's plays, and each sound's volume over time.
    std::map<int, std::vector<Play>> plays;
    std::map<int, std::vector<std::pair<long, int>>> volumes;
    for (const kit::SoundCall& call : calls) {
        // Calls after endMs are clamped to the last frame, so they add nothing to the mix.
        const long at = std::min(frameAt(call.ms), frames);
        switch (call.what) {
            case kit::SoundCall::What::Play:
            case kit::SoundCall::What::PlayLoop:
                if (!decoded.count(call.handle))
                    break;
                plays[call.channel].push_back({call.handle, at, std::numeric_limits<long>::max(),
                                               call.what == kit::SoundCall::What::PlayLoop});
                volumes[call.handle].emplace_back(at, call.volume);
                break;
            case kit::SoundCall::What::Halt:
                // A halt only cuts the latest play on its channel, and only ever makes it end
                // earlier.
                if (!plays[call.channel].empty())
                    plays[call.channel].back().end = std::min(plays[call.channel].back().end, at);
                break;
            case kit::SoundCall::What::Volume:
                volumes[call.handle].emplace_back(at, call.volume);
                break;
        }
    }

    std::vector<long> sum(static_cast<std::size_t>(frames) * mix.channels, 0);
    for (auto& [channel, list] : plays) {
        for (const Play& play : list) {
            const std::vector<std::int16_t>& source = decoded.at(play.handle);
            const long length = static_cast<long>(source.size()) / mix.channels;
            if (length <= 0)
                continue;
            long end = std::min(play.end, frames);
            // A play that does not loop stops at the end of its samples; a looping one runs until
            // it is halted or the mix ends.
            if (!play.loop)
                end = std::min(end, play.start + length);
            const std::vector<std::pair<long, int>>& changes = volumes[play.handle];
            std::size_t next = 0;
            int volume = 0;
            for (long f = play.start; f < end; ++f) {
                // Volume changes apply from their frame onward to every play of that handle, and
                // volume is 0 before the first one. At volume 128 a sample adds at full level, so
                // a sample of 1000 at volume 64 adds 500.
                while (next < changes.size() && changes[next].first <= f)
                    volume = changes[next++].second;
                // A looping play wraps its source: with a length of 100, frame start+250 reads
                // source frame 50.
                const long from = ((f - play.start) % length) * mix.channels;
                for (int c = 0; c < mix.channels; ++c)
                    sum[f * mix.channels + c] += source[from + c] * volume / 128;
            }
        }
    }
    mix.samples.resize(sum.size());
    for (std::size_t i = 0; i < sum.size(); ++i) {
        // The sums are held in long, so overlapping sounds can exceed 16 bits before clamping;
        // each clamped sample adds one to clipped.
        const long held = std::clamp(sum[i], -32768L, 32767L);
        mix.clipped += held != sum[i];
        mix.samples[i] = static_cast<std::int16_t>(held);
    }
    return mix;
}

// Keeps every call with this handle, plus the Halt calls on any channel it was played on, matched
// by channel alone.
std::vector<kit::SoundCall> CallsOfSound(const std::vector<kit::SoundCall>& calls, int handle) {
    std::set<int> channels;
    for (const kit::SoundCall& call : calls) {
        if (call.handle == handle && (call.what == kit::SoundCall::What::Play ||
                                      call.what == kit::SoundCall::What::PlayLoop))
            channels.insert(call.channel);
    }
    std::vector<kit::SoundCall> own;
    for (const kit::SoundCall& call : calls) {
        const bool halt = call.what == kit::SoundCall::What::Halt;
        if (call.handle == handle || (halt && channels.count(call.channel)))
            own.push_back(call);
    }
    return own;
}

// Writes a 44-byte PCM header: a RIFF size of 36 plus the data bytes, format 1, a byte rate of
// rate*channels*2, a block align of channels*2 and 16 bits per sample, followed by the samples in
// little-endian order.
bool WriteWav(const std::string& path, const RenderedMix& mix, std::string* why) {
    const std::uint32_t bytes = static_cast<std::uint32_t>(mix.samples.size() * 2);
    std::string wav = "RIFF";
    wav.reserve(44 + bytes);
    PutLe(wav, 36 + bytes, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);
    PutLe(wav, static_cast<std::uint32_t>(mix.channels), 2);
    PutLe(wav, static_cast<std::uint32_t>(mix.rate), 4);
    PutLe(wav, static_cast<std::uint32_t>(mix.rate * mix.channels * 2), 4);
    PutLe(wav, static_cast<std::uint32_t>(mix.channels * 2), 2);
    PutLe(wav, 16, 2);
    wav += "data";
    PutLe(wav, bytes, 4);
    for (std::int16_t s : mix.samples)
        PutLe(wav, static_cast<std::uint16_t>(s), 2);
    return kit::WriteWholeFile(path, wav, why);
}

}  // namespace autoplay
