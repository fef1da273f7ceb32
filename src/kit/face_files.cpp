// Faces without fontconfig: the first face file of a fixed list that exists.
// The game ships its Japanese face in data/fonts/ for these platforms, so
// every face asked for, the story's included, is drawn with it.
#include <SDL.h>

#include "kit/face_lookup.h"

namespace kit::detail {

namespace {

struct Candidate {
    const char* path;
    int index;
};

// Paths are relative to the working folder, as the game's data paths are.
constexpr Candidate kCandidates[] = {
    {"data/fonts/ipaexg.ttf", 0},
};

bool Readable(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file)
        return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace

bool FindFace(const char*, FaceFile* out) {
    for (const Candidate& candidate : kCandidates) {
        if (Readable(candidate.path)) {
            *out = FaceFile{candidate.path, candidate.index};
            return true;
        }
    }
    return false;
}

}  // namespace kit::detail
