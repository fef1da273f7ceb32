// The tables of fonts, pictures, animations and sounds shared by every screen.
#include "assets/registries.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/frame.h"
#include "kit/font.h"
#include "kit/sound.h"
#include "lang/catalogue.h"

namespace assets {

// -1 marks a font that was not created. LoadFonts fills slot i from row i of kFonts.
std::array<int, 3> fonts = {-1, -1, -1};
std::array<ImageRef, 12> commonImages;
std::array<std::unique_ptr<Animation>, 6> commonAnimations;
std::array<SoundEntry, 24> sounds;
std::array<ImageRef, 18> heroinePictures;
ImageRef talkWindowSub;
ImageRef talkWindowSubEnglish;

// The registries hold pointers into the tables above. Because RegisterFontKeys stores the
// addresses of fonts[0] and fonts[1], a lookup through a key reads whatever LoadFonts has stored
// there.
Registry<int*> fontKeys;
Registry<ImageRef*> imageKeys;
Registry<SoundEntry*> soundKeys;

namespace {

struct FontSpec {
    const char* face;  // null: the kit's default face
    int size;
    int thickness;
    int type;
};

// Row i creates fonts[i]. A null face leaves the choice of face to the kit.
const FontSpec kFonts[] = {
    {"メイリオ", 16, 5, kit::kFontAntialiased},
    {"メイリオ", 16, 7, kit::kFontAntialiased},
    {nullptr, 10, 3, kit::kFontEdged},
};

const char* const kCommonImages[] = {
    "data\\images\\common\\cursor.png",         "data\\images\\common\\marker.png",
    "data\\images\\common\\react-notice.png",   "data\\images\\common\\react-question.png",
    "data\\images\\common\\react-surprise.png", "data\\images\\common\\hide.png",
    "data\\images\\common\\cut-in-1.png",       "data\\images\\common\\cut-in-2.png",
    "data\\images\\common\\cut-in-3.png",       "data\\images\\common\\cut-in-4.png",
    "data\\images\\common\\cut-in-5.png",       "data\\images\\fatality\\5-c-2.png",
};

const char* const kCommonAnimations[] = {
    "data\\images\\common\\blood.anim",   "data\\images\\common\\react-silent.anim",
    "data\\images\\fatality\\2-e-a.anim", "data\\images\\fatality\\2-e-b.anim",
    "data\\images\\fatality\\2-e-c.anim", "data\\images\\fatality\\5-c-1.anim",
};

struct SoundSpec {
    const char* file;
    int volume;
};

// Each volume is handed to the kit when the sound loads, and it is also kept in sounds[i].volume.
const SoundSpec kSounds[] = {
    {"select-1.wav", 70},      {"select-2.wav", 70},    {"be-found.wav", 70},
    {"door-close.wav", 70},    {"door-open.wav", 70},   {"door-knock-1.wav", 70},
    {"door-knock-2.wav", 70},  {"door-locked.wav", 70}, {"slash.wav", 70},
    {"put.mp3", 70},           {"switch-on.wav", 70},   {"wood.wav", 70},
    {"eat.mp3", 80},           {"swallow.mp3", 100},    {"put-off.wav", 80},
    {"tighten.wav", 80},       {"crush.wav", 80},       {"bgm-clock.wav", 70},
    {"bgm-heartbeat.wav", 70}, {"bgm-night-1.wav", 70}, {"bgm-night-2.mp3", 70},
    {"bgm-noise.mp3", 70},     {"bgm-bell.mp3", 33},    {"bgm-phone.mp3", 39},
};

// Up to three plays of one sound may overlap.
constexpr int kSoundBuffers = 3;

// Each name table must have exactly as many entries as its array, so a path added without growing
// the array fails to compile.
static_assert(std::size(kCommonImages) == std::tuple_size_v<decltype(commonImages)>);
static_assert(std::size(kCommonAnimations) == std::tuple_size_v<decltype(commonAnimations)>);
static_assert(std::size(kSounds) == std::tuple_size_v<decltype(sounds)>);

}  // namespace

void LoadFonts() {
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const FontSpec& spec = kFonts[i];
        fonts[i] = kit::CreateFont(spec.face, spec.size, spec.thickness, spec.type);
        // A failed font keeps -1 and reports an error, and the fonts after it are still tried.
        if (fonts[i] < 0) {
            fonts[i] = -1;
            app::ShowError("Error: font_handle");
        }
    }
}

void LoadCommonImages() {
    for (std::size_t i = 0; i < commonImages.size(); ++i) {
        // A picture that fails to load leaves its handle at -1, and DrawImage skips such entries.
        commonImages[i] = LoadImageRef(kCommonImages[i]);
    }
}

void LoadCommonAnimations() {
    for (std::size_t i = 0; i < commonAnimations.size(); ++i) {
        // Slot i is built from path i of kCommonAnimations.
        commonAnimations[i] = std::make_unique<Animation>(kCommonAnimations[i]);
    }
}

void LoadSounds() {
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const std::string path = std::string("data\\sounds\\") + kSounds[i].file;
        // kSoundBuffers lets up to three plays of one sound overlap. The table's volume is
        // recorded even when the load fails.
        sounds[i].handle = kit::LoadSound(path.c_str(), kSoundBuffers);
        sounds[i].volume = kSounds[i].volume;
        // The volume and the group are set only on a sound that loaded.
        if (sounds[i].handle >= 0) {
            kit::SetSoundVolume(sounds[i].handle, kSounds[i].volume);
            // The looped beds ("bgm-") follow the player's music volume.
            if (std::string_view(kSounds[i].file).starts_with("bgm-"))
                kit::SetSoundGroup(sounds[i].handle, kit::kMusicGroup);
        }
    }
}

void RegisterFontKeys() {
    fontKeys.add("normal", &fonts[0]);
    fontKeys.add("bold", &fonts[1]);
}

void LoadHeroinePictures() {
    struct Series {
        char letter;
        int count;
    };
    // The counts 7 + 8 + 3 make 18, the size of heroinePictures, so index runs from 0 to 17.
    // Example: series 'p', number 3 loads "pic-p03.png" into index 9.
    const Series kSeries[] = {{'n', 7}, {'p', 8}, {'u', 3}};
    std::size_t index = 0;
    for (const Series& series : kSeries) {
        for (int number = 1; number <= series.count; ++number) {
            char path[64];
            // %02d pads the number to two digits, and the longest path fits in 64 bytes.
            std::snprintf(path, sizeof path, "data\\images\\heroine\\pic-%c%02d.png", series.letter,
                          number);
            heroinePictures[index++] = LoadImageRef(path);
        }
    }
}

void LoadTalkWindowSub() {
    talkWindowSub = LoadImageRef("data\\images\\common\\talk-window-sub.png");
    // Both tabs are loaded up front. An English tab that fails keeps handle -1, and TalkWindowSub
    // then returns the plain tab.
    talkWindowSubEnglish = LoadImageRef("data\\images\\common\\talk-window-sub-en.png");
}

const ImageRef& TalkWindowSub() {
    // Her name is written on the tab; the language may change while she talks.
    const bool english = text::Language() == "en" && talkWindowSubEnglish.handle >= 0;
    return english ? talkWindowSubEnglish : talkWindowSub;
}

void ReleaseCommonAnimations() {
    for (std::unique_ptr<Animation>& animation : commonAnimations) {
        // release() runs only on a slot that holds an object. A second call finds every slot empty
        // and calls nothing.
        if (animation)
            animation->release();
        animation.reset();
    }
}

void PlaySoundIndex(int index, bool loop) {
    // An out-of-range index is ignored. A sound that failed to load still passes its negative
    // handle to the kit.
    if (index < 0 || index >= static_cast<int>(sounds.size()))
        return;
    kit::PlaySound(sounds[index].handle, loop ? kit::kPlayLoop : kit::kPlayOnce);
}

void StopSoundIndex(int index) {
    if (index < 0 || index >= static_cast<int>(sounds.size()))
        return;
    kit::StopSound(sounds[index].handle);
}

void SetSoundIndexVolume(int index, int volume) {
    if (index < 0 || index >= static_cast<int>(sounds.size()))
        return;
    // The stored volume changes even when the sound never loaded.
    sounds[index].volume = volume;
    kit::SetSoundVolume(sounds[index].handle, volume);
}

const char* SoundFile(int index) {
    if (index < 0 || index >= static_cast<int>(sounds.size()))
        return "";
    return kSounds[index].file;
}

}  // namespace assets
