#pragma once
// A loaded picture: the kit's handle and its size.

#include <cstdint>

namespace assets {

struct ImageRef {
    std::int32_t handle = -1;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

// Loads a picture; a missing or broken file gives handle -1 and size 0.
ImageRef LoadImageRef(const char* path);
// Loads the picture as the game's language draws it: for a language other
// than Japanese, the file named with "-<language>" before ".png" when there
// is one (a picture with words in it), else `path` itself.
ImageRef LoadLocalisedImageRef(const char* path);
// Fills the size from the handle (0 x 0 for -1).
ImageRef MakeImageRef(int handle);
// Top-left at (x, y), with transparency. Handle -1 draws nothing.
void DrawImage(const ImageRef& image, int x, int y);
// Stretched into (x, y)-(x + w*s, y + h*s), each product truncated.
void DrawImageScaled(const ImageRef& image, int x, int y, float scale);
void DeleteImage(ImageRef& image);

}  // namespace assets
