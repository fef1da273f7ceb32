#pragma once
// Where a face's file is: the system's own lookup behind one call. Private to
// src/kit/.

#include <string>

namespace kit::detail {

struct FaceFile {
    std::string path;  // a host path, in UTF-8
    int index = 0;     // the face's place in a collection (.ttc)
};

// Makes the lookup ready; called once as the kit starts.
void PrepareFaceLookup();
// The file of the face named `face` (null or empty: the default face), or the
// closest the machine has that draws Japanese. False when there is none.
bool FindFace(const char* face, FaceFile* out);

}  // namespace kit::detail
