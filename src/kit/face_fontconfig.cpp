// Faces through fontconfig: the face asked for, or a Japanese substitute.
#include <fontconfig/fontconfig.h>

#include "kit/face_lookup.h"

namespace kit::detail {

namespace {

bool SameFamily(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0)
            return true;
    }
    return false;
}

bool CoversJapanese(FcPattern* match) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) != FcResultMatch)
        return false;
    // Hiragana "a" and the kanji for "day".
    return FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x65E5);
}

// Asks fontconfig for `family`. With `exact`, only that family will do;
// otherwise fontconfig's best match, which must cover Japanese when `japanese`.
bool Lookup(const char* family, bool exact, bool japanese, FaceFile* out) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (japanese)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    bool ok = (!exact || SameFamily(match, family)) && (!japanese || CoversJapanese(match));
    FcChar8* file = nullptr;
    if (ok && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        out->path = reinterpret_cast<const char*>(file);
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out->index = index;
    } else {
        ok = false;
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

// The story is Japanese, so every face the game gets can draw Japanese when the
// machine has such a face at all: a missing face is replaced by the first of
// these that is installed, then by whatever Japanese face fontconfig offers,
// then by any face.
bool FindFace(const char* face, FaceFile* out) {
    // Reads the machine's font configuration once; later calls find it loaded.
    FcInit();
    if (face && *face && Lookup(face, true, false, out))
        return true;
    for (const char* family : {"Noto Sans CJK JP", "IPAexGothic", "IPAGothic", "VL Gothic"}) {
        if (Lookup(family, true, true, out))
            return true;
    }
    return Lookup("sans-serif", false, true, out) || Lookup("sans-serif", false, false, out);
}

}  // namespace kit::detail
