// Sounds through SDL_mixer, on the player's audio device or, without one, on
// SDL's silent driver; should no mixer open at all, every call still answers
// sensibly.
#include "kit/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "kit/kit_state.h"
#include "kit/mp3_gapless.h"
#include "kit/sound_log.h"
#include "kit/system.h"
#include "kit/text_file.h"

namespace kit {
using namespace detail;

namespace {

constexpr int kMaxBuffers = 16;

std::vector<SoundCall>* callLog = nullptr;

void Record(SoundCall::What what, int handle, int channel, int volume) {
    if (callLog)
        callLog->push_back({NowMs(), what, handle, channel, volume});
}

void Halt(int channel, int handle) {
    Mix_HaltChannel(channel);
    auto& ends = S().channelEndsMs;
    if (channel >= 0 && static_cast<std::size_t>(channel) < ends.size())
        ends[channel] = 0;
    Record(SoundCall::What::Halt, handle, channel, 0);
}

// Volume 0..255 maps onto the mixer's 0..128 as the square root of its share
// of full volume, so that the game's normal level 70 is about -6 dB and not
// -11: the sounds need not be squeezed by a limiter to be heard, and the
// scares keep the headroom to stand well over the music. Lower volumes fall
// away faster (3 and 4, barely heard under 70, are about -19 dB, and a rise of
// the volume from 5 to 50 still swells by 10 dB). 255 is full; any non-zero
// volume stays audible.
int MixerVolume(int volume) {
    volume = std::clamp(volume, 0, 255);
    if (volume == 0)
        return 0;
    const long share = std::lround(MIX_MAX_VOLUME * std::sqrt(volume / 255.0));
    return static_cast<int>(std::max(1L, share));
}

// The mixer volume a sound plays at: its own volume, then its group's.
int EffectiveVolume(const Sound& sound) {
    const int group = std::clamp(sound.group, 0, kSoundGroups - 1);
    const double share = Config().groupVolume[group] / 100.0;
    return static_cast<int>(std::lround(MixerVolume(sound.volume) * share * share));
}

void ApplyVolume(int handle, const Sound& sound) {
    if (!sound.chunk)
        return;
    Mix_VolumeChunk(sound.chunk, EffectiveVolume(sound));
    Record(SoundCall::What::Volume, handle, -1, EffectiveVolume(sound));
}

// How long a decoded sound plays, in ms, at the device's rate and format.
std::int64_t LengthMs(const Mix_Chunk& chunk) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0)
        return 0;
    const std::int64_t frameBytes = std::int64_t{SDL_AUDIO_BITSIZE(format) / 8} * channels;
    return frameBytes > 0 ? std::int64_t{chunk.alen} * 1000 / (frameBytes * rate) : 0;
}

int TakeChannel() {
    State& s = S();
    if (!s.freeChannels.empty()) {
        const int ch = s.freeChannels.back();
        s.freeChannels.pop_back();
        return ch;
    }
    const int ch = s.channelCount;
    if (Mix_AllocateChannels(ch + 1) < ch + 1)
        return -1;
    s.channelCount = ch + 1;
    s.channelStarted.resize(s.channelCount, 0);
    s.channelEndsMs.resize(s.channelCount, 0);
    return ch;
}

void FreeSound(Sound& sound) {
    State& s = S();
    for (int ch : sound.channels) {
        Halt(ch, -1);
        s.freeChannels.push_back(ch);
    }
    sound.channels.clear();
    if (sound.chunk)
        Mix_FreeChunk(sound.chunk);
    sound.chunk = nullptr;
}

// No sound of the game comes near these: a file or a decoded sound larger than
// this is treated as missing rather than read or allocated.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr std::uint64_t kMaxDecodedBytes = 128 * 1024 * 1024;
constexpr std::uint64_t kMixRate = 44100;

std::uint32_t Little32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
}
std::uint16_t Little16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}

// Output bytes one frame of decoded sound can become at the mixer's rate, as
// 16-bit stereo, with the converter's working room.
std::uint64_t MixBytes(std::uint64_t frames, std::uint64_t rate) {
    return frames * (kMixRate / rate + 1) * 8;
}

// A WAV file's chunks must lie inside the file and its sound, once converted
// to the mixer's format, must stay within kMaxDecodedBytes: the decoder
// allocates what the headers claim before it reads a byte.
bool WavAcceptable(const std::string& b) {
    std::uint16_t format = 0, channels = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    std::uint64_t dataBytes = 0;
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (b.size() - at >= 8) {
        const std::uint64_t length = Little32(b, at + 4);
        if (length > b.size() - at - 8)
            return false;  // a chunk claiming more than the file holds
        if (b.compare(at, 4, "fmt ") == 0 && length >= 16) {
            format = Little16(b, at + 8);
            channels = Little16(b, at + 10);
            rate = Little32(b, at + 12);
            blockAlign = Little16(b, at + 20);
            haveFormat = true;
        } else if (b.compare(at, 4, "data") == 0 && !haveData) {
            dataBytes = length;
            haveData = true;
        }
        at += 8 + length + (length & 1);
        if (at > b.size())
            break;
    }
    if (!haveFormat || !haveData || channels == 0 || rate == 0)
        return false;
    // Frames the data holds: exact for plain samples, at most two a byte for
    // the 4-bit compressed formats.
    const bool plain = format == 1 || format == 3 || format == 6 || format == 7 || format == 0xFFFE;
    const std::uint64_t frames = plain && blockAlign > 0 ? dataBytes / blockAlign : dataBytes * 2;
    return MixBytes(frames, rate) <= kMaxDecodedBytes;
}

// An MP3 file is decoded whole into memory. Every frame the decoder can find
// starts with a valid frame header, so adding up the samples of every place
// that reads as one bounds what it can decode, however the file is damaged.
bool Mp3Acceptable(const std::string& b) {
    static const std::uint32_t kRates[3] = {44100, 48000, 32000};
    std::uint64_t bytes = 0;
    for (std::size_t at = 0; at + 4 <= b.size(); ++at) {
        const auto b0 = std::uint8_t(b[at]), b1 = std::uint8_t(b[at + 1]),
                   b2 = std::uint8_t(b[at + 2]);
        if (b0 != 0xFF || (b1 & 0xE0) != 0xE0)
            continue;
        const int version = (b1 >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
        const int layer = (b1 >> 1) & 3;    // 1: III, 2: II, 3: I
        const int bitrate = b2 >> 4, rateIndex = (b2 >> 2) & 3;
        if (version == 1 || layer == 0 || bitrate == 15 || rateIndex == 3)
            continue;
        const std::uint32_t rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
        const std::uint64_t samples = layer == 3 ? 384 : (layer == 1 && version != 3) ? 576 : 1152;
        bytes += MixBytes(samples, rate);
        if (bytes > kMaxDecodedBytes)
            return false;
    }
    return true;
}

// What the mixer may decode: WAV and MP3 files whose decoded size is bounded.
// Any other content cannot be bounded before decoding and reads as missing.
bool SoundAcceptable(const std::string& b) {
    if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0)
        return WavAcceptable(b);
    const bool id3 = b.size() >= 3 && b.compare(0, 3, "ID3") == 0;
    const bool sync =
        b.size() >= 2 && std::uint8_t(b[0]) == 0xFF && (std::uint8_t(b[1]) & 0xE0) == 0xE0;
    return (id3 || sync) && Mp3Acceptable(b);
}

// The bytes of a sound file fit to be decoded; false when it is missing or unreadable.
bool ReadSoundFile(const std::string& path, std::string* bytes) {
    return ReadRegularFile(path, kMaxFileBytes, bytes) && SoundAcceptable(*bytes);
}

// Keeps only the encoded sound of an MP3 the mixer decoded whole, as the
// encoder's record asks: SDL_mixer's own MP3 decoder (the web's and
// Windows') gives the record's frame, the delay and the padding too, where
// Debian's through mpg123 drops them; a looped sound would stutter at its seam.
void KeepRecordedSound(Mix_Chunk* chunk, const std::string& bytes) {
    const std::optional<Mp3Record> record = ReadMp3Record(bytes);
    int mixRate = 0, channels = 0;
    Uint16 format = 0;
    if (!record || Mix_QuerySpec(&mixRate, &format, &channels) == 0 || mixRate <= 0)
        return;
    const std::uint64_t frameBytes = std::uint64_t{SDL_AUDIO_BITSIZE(format) / 8u} * channels;
    if (frameBytes == 0)
        return;
    // The record counts samples at the file's rate; the chunk holds them at the mixer's.
    const std::uint64_t fileRate = static_cast<std::uint64_t>(record->rate);
    const std::uint64_t rate = static_cast<std::uint64_t>(mixRate);
    const std::uint64_t decoded = chunk->alen / frameBytes * fileRate / rate;
    const SampleRange sound = RecordedSound(*record, decoded);
    if (sound.first == 0 && sound.count == decoded)
        return;
    const std::uint64_t first = sound.first * rate / fileRate * frameBytes;
    const std::uint64_t count = sound.count * rate / fileRate * frameBytes;
    if (first + count > chunk->alen)
        return;
    SDL_memmove(chunk->abuf, chunk->abuf + first, count);
    chunk->alen = static_cast<Uint32>(count);
}

// Starts the audio driver SDL is told to use and opens the mixer on it.
bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_MP3);
    // 1024 frames (23 ms): sounds start soon after they are asked for, and
    // closing the device waits only a couple of these buffers.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

namespace detail {

void OpenAudio() {
    State& s = S();
    s.audio = false;
    // Without a device that opens (none there, its sound server down, or a
    // driver asked for that does not exist) the mixer runs on SDL's silent
    // one: every sound still loads and lasts as long as it would be heard,
    // so the captions keep time with the story.
    if (!OpenMixer()) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = OpenMixer();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened)
            return;
    }
    // Channels are handed out per sound as it is loaded.
    Mix_AllocateChannels(0);
    s.channelCount = 0;
    s.freeChannels.clear();
    s.channelStarted.clear();
    s.channelEndsMs.clear();
    s.audio = true;
}

void ReleaseSounds() {
    State& s = S();
    s.sounds.ForEach([](int, Sound& sound) { FreeSound(sound); });
    s.sounds.Clear();
}

void SilenceAudio() {
    if (!S().audio)
        return;
    Mix_HaltChannel(-1);
}

void CloseAudio() {
    State& s = S();
    if (!s.audio)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audio = false;
}

}  // namespace detail

int LoadSound(const char* path, int buffers) {
    State& s = S();
    const std::string host = HostPath(path);
    Sound sound;
    std::string bytes;
    if (!ReadSoundFile(host, &bytes))
        return -1;
    if (s.audio) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Closed here rather than by the mixer: some of its failure paths for damaged MP3
        // data leave the stream open (found by fuzzing). The chunk holds decoded samples only.
        sound.chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw)
            SDL_RWclose(rw);
        if (!sound.chunk)
            return -1;
        KeepRecordedSound(sound.chunk, bytes);
        buffers = std::clamp(buffers, 1, kMaxBuffers);
        for (int i = 0; i < buffers; ++i) {
            const int ch = TakeChannel();
            if (ch < 0)
                break;
            sound.channels.push_back(ch);
        }
    }
    if (sound.chunk)
        Mix_VolumeChunk(sound.chunk, EffectiveVolume(sound));
    // Silent, a file that could be read still gives a handle.
    const int handle = s.sounds.Add(std::move(sound));
    if (handle < 0)
        FreeSound(sound);
    return handle;
}

void DeleteSound(int handle) {
    if (auto sound = S().sounds.Take(handle))
        FreeSound(*sound);
}

void SetSoundVolume(int handle, int volume) {
    Sound* sound = S().sounds.Get(handle);
    if (!sound)
        return;
    sound->volume = std::clamp(volume, 0, 255);
    ApplyVolume(handle, *sound);
}

void SetSoundGroup(int handle, int group) {
    Sound* sound = S().sounds.Get(handle);
    if (!sound || group < 0 || group >= kSoundGroups)
        return;
    sound->group = group;
    ApplyVolume(handle, *sound);
}

void SetGroupVolume(int group, int percent) {
    if (group < 0 || group >= kSoundGroups)
        return;
    Config().groupVolume[group] = std::clamp(percent, 0, 100);
    S().sounds.ForEach([group](int handle, Sound& sound) {
        if (sound.group == group)
            ApplyVolume(handle, sound);
    });
}

int GroupVolume(int group) {
    if (group < 0 || group >= kSoundGroups)
        return 0;
    return Config().groupVolume[group];
}

void PlaySound(int handle, int mode) {
    State& s = S();
    Sound* sound = s.sounds.Get(handle);
    if (!sound || !sound->chunk || sound->channels.empty())
        return;
    // A free buffer if there is one, else the play that started longest ago starts over.
    int channel = -1;
    for (int ch : sound->channels) {
        if (!Mix_Playing(ch)) {
            channel = ch;
            break;
        }
    }
    if (channel < 0) {
        channel = *std::min_element(
            sound->channels.begin(), sound->channels.end(),
            [&](int a, int b) { return s.channelStarted[a] < s.channelStarted[b]; });
    }
    Halt(channel, handle);
    if (Mix_PlayChannel(channel, sound->chunk, mode == kPlayLoop ? -1 : 0) >= 0) {
        s.channelStarted[channel] = ++s.playCounter;
        s.channelEndsMs[channel] = mode == kPlayLoop ? std::numeric_limits<std::int64_t>::max()
                                                     : NowMs() + LengthMs(*sound->chunk);
        Record(mode == kPlayLoop ? SoundCall::What::PlayLoop : SoundCall::What::Play, handle,
               channel, Mix_VolumeChunk(sound->chunk, -1));
    }
}

void StopSound(int handle) {
    Sound* sound = S().sounds.Get(handle);
    if (!sound)
        return;
    for (int ch : sound->channels)
        Halt(ch, handle);
}

bool IsSoundPlaying(int handle) {
    Sound* sound = S().sounds.Get(handle);
    if (!sound || !sound->chunk)
        return false;
    return std::any_of(sound->channels.begin(), sound->channels.end(),
                       [](int ch) { return Mix_Playing(ch) != 0; });
}

bool IsSoundHeard(int handle) {
    Sound* sound = S().sounds.Get(handle);
    if (!sound || !sound->chunk)
        return false;
    const std::int64_t now = NowMs();
    const auto& ends = S().channelEndsMs;
    return std::any_of(sound->channels.begin(), sound->channels.end(), [&](int ch) {
        return static_cast<std::size_t>(ch) < ends.size() && now < ends[ch];
    });
}

int PlayingBuffers(int handle) {
    Sound* sound = S().sounds.Get(handle);
    if (!sound || !sound->chunk)
        return 0;
    return static_cast<int>(std::count_if(sound->channels.begin(), sound->channels.end(),
                                          [](int ch) { return Mix_Playing(ch) != 0; }));
}

std::vector<std::int16_t> PlayedSamples(int handle, int* channels, int* rate) {
    int frequency = 0;
    int count = 0;
    Uint16 format = 0;
    Sound* sound = S().sounds.Get(handle);
    if (!sound || !sound->chunk || Mix_QuerySpec(&frequency, &format, &count) == 0 ||
        format != AUDIO_S16SYS)
        return {};
    if (channels)
        *channels = count;
    if (rate)
        *rate = frequency;
    const auto* first = reinterpret_cast<const std::int16_t*>(sound->chunk->abuf);
    return std::vector<std::int16_t>(first, first + sound->chunk->alen / sizeof(std::int16_t));
}

void RecordSoundCalls(std::vector<SoundCall>* log) {
    callLog = log;
}

bool HasAudioDevice() {
    return S().audio;
}

}  // namespace kit
