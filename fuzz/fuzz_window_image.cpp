// Window pictures: any source picture, built to any size, as a framed window
// and as a mask. The first eight bytes are the size, the rest the picture file.
#include "assets/image_ref.h"
#include "assets/window_image.h"
#include "fuzz_support.h"
#include "kit/graphics.h"
#include "kit/mask.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartKit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Reader in(data, size);
    const int a = in.int32();
    const int b = in.int32();
    fuzzing::WriteFile("window.png", in.data(), in.size());
    assets::ImageRef image = assets::BuildWindowImage("window.png", a, b);
    if (image.handle >= 0 && (image.width != a || image.height != b))
        std::abort();
    assets::DrawImage(image, 10, 10);
    assets::DeleteImage(image);
    const assets::MaskRef mask = assets::BuildWindowMask("window.png", a, b);
    kit::DeleteMask(mask.handle);
    return 0;
}
