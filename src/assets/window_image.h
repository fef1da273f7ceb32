#pragma once
// Nine-slice window pictures and masks built to any size.

#include "assets/image_ref.h"

namespace assets {

struct MaskRef {
    int handle = -1;
    int width = 0;
    int height = 0;
};

ImageRef BuildWindowImage(const char* path, int width, int height);
MaskRef BuildWindowMask(const char* path, int width, int height);

// Whether the kit's mask drawing is on; change it through SetMaskDrawing.
extern bool maskDrawingOn;
void SetMaskDrawing(bool on);

}  // namespace assets
