#pragma once
// The shared tables loaded once at start-up, addressed by index, and the
// string-keyed registries marked-up text looks names up in.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/animation.h"
#include "assets/image_ref.h"

namespace assets {

struct SoundEntry {
    int handle = -1;
    int volume = 0;
};

extern std::array<int, 3> fonts;
extern std::array<ImageRef, 12> commonImages;
extern std::array<std::unique_ptr<Animation>, 6> commonAnimations;
extern std::array<SoundEntry, 24> sounds;
extern std::array<ImageRef, 18> heroinePictures;
extern ImageRef talkWindowSub;  // the tab on the talk window for her own words
extern ImageRef talkWindowSubEnglish;

// Start-up loaders, in the order the start-up sequence calls them.
void LoadFonts();
void LoadCommonImages();
void LoadCommonAnimations();
void LoadSounds();
void RegisterFontKeys();
void LoadHeroinePictures();
void LoadTalkWindowSub();
// The tab as the game's language writes it.
const ImageRef& TalkWindowSub();
void ReleaseCommonAnimations();

// Plays sound `index` of the table once (or looping) from its start.
void PlaySoundIndex(int index, bool loop = false);
void StopSoundIndex(int index);
// Sets the volume (0..255) sound `index` plays at from now on, also for the
// plays running now.
void SetSoundIndexVolume(int index, int volume);
// The file of data/sounds/ that sound `index` of the table plays, or "".
const char* SoundFile(int index);

// A name-to-value map that also remembers its keys in first-registered order.
// Registering a key that is present keeps the first value.
template <typename Value>
class Registry {
  public:
    void add(const std::string& key, Value value) {
        if (values_.count(key))
            return;
        keys_.push_back(key);
        values_.emplace(key, std::move(value));
    }
    bool contains(const std::string& key) const { return values_.count(key) != 0; }
    Value& get(const std::string& key) { return values_.at(key); }
    void remove(const std::string& key) {
        if (!values_.erase(key))
            return;
        std::erase(keys_, key);
    }
    void clear() {
        while (!keys_.empty())
            remove(keys_.front());
    }
    const std::vector<std::string>& keys() const { return keys_; }

  private:
    std::unordered_map<std::string, Value> values_;
    std::vector<std::string> keys_;
};

extern Registry<int*> fontKeys;
extern Registry<ImageRef*> imageKeys;
extern Registry<SoundEntry*> soundKeys;

}  // namespace assets
