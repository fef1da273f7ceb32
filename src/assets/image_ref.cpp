// Loading and drawing pictures through their ImageRef records.
#include "assets/image_ref.h"

#include <string>
#include <string_view>

#include "kit/graphics.h"
#include "lang/catalogue.h"

namespace assets {

// A negative handle is stored as -1. A size query that fails leaves width and height at 0 but
// keeps the handle as it was given.
ImageRef MakeImageRef(int handle) {
    ImageRef image;
    int width = 0;
    int height = 0;
    if (handle < 0 || kit::GetGraphicSize(handle, &width, &height) != 0) {
        image.handle = handle < 0 ? -1 : handle;
        return image;
    }
    image.handle = handle;
    image.width = static_cast<std::uint16_t>(width);
    image.height = static_cast<std::uint16_t>(height);
    return image;
}

ImageRef LoadImageRef(const char* path) {
    return MakeImageRef(kit::LoadGraphic(path));
}

ImageRef LoadLocalisedImageRef(const char* path) {
    const std::string& language = text::Language();
    const std::string_view plain(path);
    // Japanese, or a path not ending in ".png", tries only the plain path. Example: "a\\b.png"
    // under "en" first tries "a\\b-en.png".
    if (language != "ja" && plain.ends_with(".png")) {
        const std::string localised =
            std::string(plain.substr(0, plain.size() - 4)) + "-" + language + ".png";
        ImageRef image = LoadImageRef(localised.c_str());
        // A localised file that does not load falls back to the plain path below.
        if (image.handle >= 0)
            return image;
    }
    return LoadImageRef(path);
}

void DrawImage(const ImageRef& image, int x, int y) {
    if (image.handle < 0)
        return;
    kit::DrawGraphic(x, y, image.handle, true);
}

void DrawImageScaled(const ImageRef& image, int x, int y, float scale) {
    if (image.handle < 0)
        return;
    // Each product is truncated toward zero. Example: width 40 at scale 1.5 gives right = x + 60.
    const int right = x + static_cast<int>(image.width * scale);
    const int bottom = y + static_cast<int>(image.height * scale);
    kit::DrawGraphicStretched(x, y, right, bottom, image.handle, true);
}

void DeleteImage(ImageRef& image) {
    kit::DeleteGraphic(image.handle);
    // After the reset the record has handle -1 and size 0, so later draws of it do nothing.
    image = ImageRef{};
}

}  // namespace assets
