// Faces on Windows: the story's own face, Meiryo, from Windows' fonts folder
// where it is installed (Windows has shipped it since Vista, Japanese editions
// and most others), else the face shipped in the game's data folder.
#include <shlobj.h>
#include <windows.h>

#include "kit/face_file.h"
#include "kit/utf16.h"

namespace kit::detail {

namespace {

// Beside the game's other data, with its licence; the working folder is the
// program's.
const char* const kShippedFace = "data/fonts/ipaexg.ttf";

std::wstring meiryo;

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void PrepareFaceLookup() {
    meiryo.clear();
    PWSTR fonts = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &fonts)) && fonts) {
        const std::wstring path = std::wstring(fonts) + L"\\meiryo.ttc";
        if (IsFile(path))
            meiryo = path;
    }
    CoTaskMemFree(fonts);
}

// Every face the game names is drawn with Meiryo (the first face of
// meiryo.ttc) when Windows has it: the game's faces are all Japanese ones.
bool FindFace(const char*, FaceFile* out) {
    if (!meiryo.empty()) {
        out->path = ToUtf8(meiryo);
        out->index = 0;
        return true;
    }
    out->path = kShippedFace;
    out->index = 0;
    return IsFile(ToUtf16(kShippedFace));
}

}  // namespace kit::detail
