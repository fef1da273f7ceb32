// Checks that the third-party libraries built for another platform work together, the way the
// game uses them: SDL starts and draws, a PNG loads through SDL2_image, a line of Japanese is
// drawn through SDL2_ttf and FreeType, and SDL2_mixer decodes a WAV and an MP3.
//
//   third_party_smoke [--video=DRIVER] [--audio=DRIVER] [--shot=FILE.bmp] PICTURE.png FONT
//                     SOUND.wav SOUND.mp3
//
// The files are made by tools/third_party_smoke/make-fixtures.py, whose formulas the checks below
// repeat. Prints each failure and exits 1; prints "smoke: all checks passed" and exits 0.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) {
        ++failures;
    }
}

// The fixture picture: 7 x 5 opaque pixels, each coloured by its position.
constexpr int kPictureWidth = 7;
constexpr int kPictureHeight = 5;
SDL_Color PictureColour(int x, int y) {
    return {Uint8(36 * x), Uint8(50 * y), Uint8(255 - 36 * x), 255};
}

// The fixture WAV: 44100 Hz, 16-bit stereo, 4410 frames; left and right sample of frame i.
constexpr int kWavRate = 44100;
constexpr int kWavFrames = 4410;
Sint16 WavSample(int frame, int channel) {
    return Sint16((frame * 37 + channel * 1000) % 20000 - 10000);
}

// The fixture MP3: one second of a 440 Hz tone.
constexpr double kToneSeconds = 1.0;
constexpr double kToneHertz = 440.0;

void CheckPicture(const char* path, SDL_Renderer* renderer, SDL_Texture** texture) {
    SDL_Surface* loaded = IMG_Load(path);
    Check(loaded != nullptr,
          std::string("IMG_Load reads the PNG ") + (loaded ? "" : IMG_GetError()));
    if (!loaded) {
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    Check(rgba->w == kPictureWidth && rgba->h == kPictureHeight,
          "the PNG is " + std::to_string(rgba->w) + " x " + std::to_string(rgba->h));
    int wrong = 0;
    for (int y = 0; y < std::min(rgba->h, kPictureHeight); ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < std::min(rgba->w, kPictureWidth); ++x) {
            const SDL_Color want = PictureColour(x, y);
            const Uint8* got = row + 4 * x;
            wrong += got[0] != want.r || got[1] != want.g || got[2] != want.b || got[3] != want.a;
        }
    }
    Check(wrong == 0,
          "every pixel of the PNG has its colour (" + std::to_string(wrong) + " wrong)");
    *texture = SDL_CreateTextureFromSurface(renderer, rgba);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

// Returns the rendered line (white on transparent), or null.
SDL_Surface* CheckFont(const char* path) {
    FT_Library library = nullptr;
    FT_Int major = 0, minor = 0, patch = 0;
    if (FT_Init_FreeType(&library) == 0) {
        FT_Library_Version(library, &major, &minor, &patch);
        FT_Done_FreeType(library);
    }
    Check(major == 2, "FreeType " + std::to_string(major) + "." + std::to_string(minor) + "." +
                          std::to_string(patch) + " starts");

    Check(TTF_Init() == 0, "TTF_Init");
    TTF_Font* font = TTF_OpenFont(path, 24);
    Check(font != nullptr,
          std::string("TTF_OpenFont reads the face ") + (font ? "" : TTF_GetError()));
    if (!font) {
        return nullptr;
    }
    Check(TTF_GlyphIsProvided32(font, 0x591C) != 0, "the face has the glyph for 夜");
    const char* line = "夜の部屋で、なにかが動いた。";
    int width = 0, height = 0;
    TTF_SizeUTF8(font, line, &width, &height);
    // Fourteen full-width characters at 24 pixels: about 24 pixels each, not a box or two.
    Check(width > 14 * 20 && width < 14 * 28 && height >= 24,
          "the Japanese line measures " + std::to_string(width) + " x " + std::to_string(height));
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, line, SDL_Color{255, 255, 255, 255});
    Check(text != nullptr, "TTF_RenderUTF8_Blended draws the line");
    if (text) {
        int inked = 0;
        SDL_LockSurface(text);
        for (int y = 0; y < text->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(text->pixels) + y * text->pitch);
            for (int x = 0; x < text->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], text->format, &r, &g, &b, &a);
                inked += a > 128;
            }
        }
        SDL_UnlockSurface(text);
        // Strokes cover a good part of each character's square, but far from all of it.
        const int area = text->w * text->h;
        Check(inked > area / 20 && inked < area / 2, "the line has ink: " + std::to_string(inked) +
                                                         " of " + std::to_string(area) + " pixels");
    }
    TTF_CloseFont(font);
    return text;
}

// Counts how often the left channel of 16-bit stereo samples swings from well below zero to well
// above it or back (the margin keeps the decoder's faint noise in silence from counting).
int Swings(const Uint8* bytes, Uint32 length) {
    constexpr int kMargin = 1000;
    int swings = 0;
    int side = 0;
    for (Uint32 at = 0; at + 4 <= length; at += 4) {
        Sint16 sample;
        std::memcpy(&sample, bytes + at, sizeof sample);
        const int now = sample > kMargin ? 1 : sample < -kMargin ? -1 : 0;
        if (now != 0 && now != side) {
            swings += side != 0;
            side = now;
        }
    }
    return swings;
}

#ifdef __EMSCRIPTEN__
// In a browser, sound is made when Web Audio asks SDL's script processor node for a block; asks
// it for a few blocks of two channels here, as Web Audio would, and counts the loud samples.
// The node's handler reaches the mixer only when the program was linked with the runtime
// functions SDL's audio needs.
EM_JS(int, LoudSamplesOfBrowserBlocks, (int blocks), {
    var node = Module['SDL2'].audio.scriptProcessorNode;
    var channels = [ new Float32Array(node.bufferSize), new Float32Array(node.bufferSize) ];
    var buffer = {numberOfChannels : 2, getChannelData : function(c){return channels[c]; }
};
var loud = 0;
for (var block = 0; block < blocks; ++block) {
    node.onaudioprocess({outputBuffer : buffer});
    for (var c = 0; c < 2; ++c) {
        loud += channels[c].filter(function(v) { return Math.abs(v) > 0.1; }).length;
    }
}
return loud;
});
#endif

void CheckSounds(const char* wav_path, const char* mp3_path) {
    const int init = Mix_Init(MIX_INIT_MP3);
    Check((init & MIX_INIT_MP3) != 0, "Mix_Init offers MP3");
    // No changes allowed: the mixer converts to exactly this format, so the WAV's bytes come out
    // as they were written.
    const bool open = Mix_OpenAudioDevice(kWavRate, AUDIO_S16LSB, 2, 1024, nullptr, 0) == 0;
    Check(open, std::string("Mix_OpenAudioDevice ") + (open ? "" : Mix_GetError()));
    if (!open) {
        return;
    }

    Mix_Chunk* wav = Mix_LoadWAV(wav_path);
    Check(wav != nullptr,
          std::string("Mix_LoadWAV decodes the WAV ") + (wav ? "" : Mix_GetError()));
    if (wav) {
        Check(wav->alen == Uint32(kWavFrames * 4),
              "the WAV has " + std::to_string(wav->alen / 4) + " frames");
        int wrong = 0;
        for (int frame = 0; frame < kWavFrames && Uint32(frame * 4 + 4) <= wav->alen; ++frame) {
            for (int channel = 0; channel < 2; ++channel) {
                Sint16 got;
                std::memcpy(&got, wav->abuf + frame * 4 + channel * 2, sizeof got);
                wrong += got != WavSample(frame, channel);
            }
        }
        Check(wrong == 0, "every WAV sample is as written (" + std::to_string(wrong) + " wrong)");
        Mix_FreeChunk(wav);
    }

    Mix_Chunk* mp3 = Mix_LoadWAV(mp3_path);
    Check(mp3 != nullptr,
          std::string("Mix_LoadWAV decodes the MP3 ") + (mp3 ? "" : Mix_GetError()));
    if (mp3) {
        const double seconds = mp3->alen / 4.0 / kWavRate;
        // The encoder pads a little at both ends.
        Check(seconds > kToneSeconds - 0.05 && seconds < kToneSeconds + 0.15,
              "the MP3 lasts " + std::to_string(seconds) + " s");
        const double hertz = Swings(mp3->abuf, mp3->alen) / 2.0 / kToneSeconds;
        Check(std::fabs(hertz - kToneHertz) < kToneHertz * 0.05,
              "the MP3 is a tone of " + std::to_string(hertz) + " Hz");
        Mix_FreeChunk(mp3);
    }

    struct Music {
        const char* path;
        Mix_MusicType type;
        double seconds;
    };
    for (const Music& want : {Music{wav_path, MUS_WAV, double(kWavFrames) / kWavRate},
                              Music{mp3_path, MUS_MP3, kToneSeconds}}) {
        Mix_Music* music = Mix_LoadMUS(want.path);
        Check(music != nullptr && Mix_GetMusicType(music) == want.type,
              std::string("Mix_LoadMUS opens ") + want.path + " as the right type");
        if (music) {
            const double seconds = Mix_MusicDuration(music);
            Check(std::fabs(seconds - want.seconds) < 0.1,
                  "its length is " + std::to_string(seconds) + " s");
            Check(Mix_PlayMusic(music, 0) == 0, "Mix_PlayMusic starts it");
#ifdef __EMSCRIPTEN__
            // Past the encoder's silence at the start of the MP3, into the tone.
            const int loud = LoudSamplesOfBrowserBlocks(8);
            Check(want.type != MUS_MP3 || loud > 1000, "the browser's sound blocks carry it (" +
                                                           std::to_string(loud) + " loud samples)");
#endif
            Mix_HaltMusic();
            Mix_FreeMusic(music);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
}

// Draws the picture and the line, reads the frame back and checks both are in it.
void CheckFrame(SDL_Renderer* renderer, SDL_Texture* picture, SDL_Surface* text,
                const char* shot_path) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect picture_box{8, 8, kPictureWidth * 8, kPictureHeight * 8};
    if (picture) {
        SDL_RenderCopy(renderer, picture, nullptr, &picture_box);
    }
    SDL_Rect text_box{8, 64, 0, 0};
    if (text) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
        text_box.w = text->w;
        text_box.h = text->h;
        SDL_RenderCopy(renderer, texture, nullptr, &text_box);
        SDL_DestroyTexture(texture);
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels,
                                           frame->pitch) == 0;
    SDL_RenderPresent(renderer);
    Check(read, std::string("SDL_RenderReadPixels ") + (read ? "" : SDL_GetError()));
    if (read) {
        auto pixel = [&](int x, int y) {
            return static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + 4 * x;
        };
        // The middle of the picture's scaled pixel (3, 2).
        const Uint8* middle = pixel(picture_box.x + 3 * 8 + 4, picture_box.y + 2 * 8 + 4);
        const SDL_Color want = PictureColour(3, 2);
        Check(middle[0] == want.r && middle[1] == want.g && middle[2] == want.b,
              "the frame shows the picture");
        int lit = 0;
        for (int y = text_box.y; y < text_box.y + text_box.h && y < height; ++y) {
            for (int x = text_box.x; x < text_box.x + text_box.w && x < width; ++x) {
                lit += pixel(x, y)[0] > 128;
            }
        }
        Check(lit > text_box.w * text_box.h / 20,
              "the frame shows the line (" + std::to_string(lit) + " lit pixels)");
        if (shot_path && SDL_SaveBMP(frame, shot_path) != 0) {
            std::printf("could not write %s: %s\n", shot_path, SDL_GetError());
        }
    }
    SDL_FreeSurface(frame);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> files;
    const char* shot_path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // As options, not the environment: under node, a program sees only its own environment.
        if (arg.starts_with("--video=")) {
            SDL_setenv("SDL_VIDEODRIVER", argv[i] + 8, 1);
        } else if (arg.starts_with("--audio=")) {
            SDL_setenv("SDL_AUDIODRIVER", argv[i] + 8, 1);
        } else if (arg.starts_with("--shot=")) {
            shot_path = argv[i] + 7;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.size() != 4) {
        std::fprintf(
            stderr,
            "usage: %s [--video=DRIVER] [--audio=DRIVER] [--shot=FILE.bmp] PICTURE.png FONT "
            "SOUND.wav SOUND.mp3\n",
            argv[0]);
        return 2;
    }

    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0;
    Check(started, std::string("SDL_Init ") + (started ? "" : SDL_GetError()));
    if (!started) {
        return 1;
    }
    SDL_version linked;
    SDL_GetVersion(&linked);
    std::printf("SDL %d.%d.%d, video %s, audio %s\n", linked.major, linked.minor, linked.patch,
                SDL_GetCurrentVideoDriver(), SDL_GetCurrentAudioDriver());

    SDL_Window* window =
        SDL_CreateWindow("smoke", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 400, 120, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    Check(renderer != nullptr,
          std::string("a window and renderer ") + (renderer ? "" : SDL_GetError()));
    if (!renderer) {
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer %s\n", info.name);

    SDL_Texture* picture = nullptr;
    CheckPicture(files[0], renderer, &picture);
    SDL_Surface* text = CheckFont(files[1]);
    CheckFrame(renderer, picture, text, shot_path);
    CheckSounds(files[2], files[3]);

    SDL_FreeSurface(text);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    if (failures) {
        std::printf("smoke: %d checks failed\n", failures);
        return 1;
    }
    std::printf("smoke: all checks passed\n");
    return 0;
}
