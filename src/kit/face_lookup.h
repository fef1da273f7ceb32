#pragma once
// Where a font face's file is. Private to src/kit/. Each platform has its own
// way of finding faces; the build compiles one of face_fontconfig.cpp (Linux)
// and face_files.cpp (where there is no fontconfig: the web, Windows).

#include <string>

namespace kit::detail {

struct FaceFile {
    std::string path;
    int index = 0;  // the face's number in a collection file
};

// The file of `face` (null or empty: the default face). The story is
// Japanese, so a face that cannot be found is replaced by one that draws
// Japanese where the machine has such a face at all. False when no face is
// found.
bool FindFace(const char* face, FaceFile* out);

}  // namespace kit::detail
