// Faces without fontconfig: the first face file of a fixed list that exists.
// The game ships its Japanese face in data/fonts/ for these platforms, so
// every face asked for, the story's included, is drawn with it. On Windows the
// story's own face, Meiryo, comes first where Windows has it.
#include <SDL.h>

#if defined(_WIN32)
#include <shlobj.h>
#include <windows.h>
#endif

#include "kit/face_lookup.h"
#if defined(_WIN32)
#include "kit/utf16.h"
#endif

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

#if defined(_WIN32)
// meiryo.ttc in Windows' fonts folder (its first face is Meiryo), in UTF-8;
// empty when Windows does not tell where that folder is.
std::string MeiryoPath() {
    PWSTR fonts = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &fonts)) && fonts)
        path = ToUtf8(fonts) + "\\meiryo.ttc";
    CoTaskMemFree(fonts);
    return path;
}
#endif

}  // namespace

bool FindFace(const char*, FaceFile* out) {
#if defined(_WIN32)
    static const std::string meiryo = MeiryoPath();
    if (!meiryo.empty() && Readable(meiryo.c_str())) {
        *out = FaceFile{meiryo, 0};
        return true;
    }
#endif
    for (const Candidate& candidate : kCandidates) {
        if (Readable(candidate.path)) {
            *out = FaceFile{candidate.path, candidate.index};
            return true;
        }
    }
    return false;
}

}  // namespace kit::detail
