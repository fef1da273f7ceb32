// Sounds through SDL_mixer. Without an audio device the game stays silent and
// every call still answers sensibly.
#include "kit/sound.h"

#include <algorithm>
#include <cstdio>

#include "kit/kit_state.h"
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
    Record(SoundCall::What::Halt, handle, channel, 0);
}

// Volume 0..255 maps linearly onto the mixer's 0..128, rounded up so that any
// non-zero volume stays audible: 255 is full, 70 about -11 dB (a normal
// level), 3 and 4 the mixer's quietest steps 2 and 3.
int MixerVolume(int volume) {
    volume = std::clamp(volume, 0, 255);
    return (volume * MIX_MAX_VOLUME + 254) / 255;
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

bool FileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

}  // namespace

namespace detail {

void OpenAudio() {
    State& s = S();
    s.audio = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    Mix_Init(MIX_INIT_MP3);
    // 1024 frames (23 ms): sounds start soon after they are asked for, and
    // closing the device waits only a couple of these buffers.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Channels are handed out per sound as it is loaded.
    Mix_AllocateChannels(0);
    s.channelCount = 0;
    s.freeChannels.clear();
    s.channelStarted.clear();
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
    if (s.audio) {
        sound.chunk = Mix_LoadWAV(host.c_str());
        if (!sound.chunk)
            return -1;
        buffers = std::clamp(buffers, 1, kMaxBuffers);
        for (int i = 0; i < buffers; ++i) {
            const int ch = TakeChannel();
            if (ch < 0)
                break;
            sound.channels.push_back(ch);
        }
    } else if (!FileExists(host)) {
        // Silent, but a missing file is still reported as missing.
        return -1;
    }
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
    if (sound->chunk) {
        Mix_VolumeChunk(sound->chunk, MixerVolume(sound->volume));
        Record(SoundCall::What::Volume, handle, -1, MixerVolume(sound->volume));
    }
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
