// Picture files: loaded whole and cut into a grid by the kit's loaders, then
// drawn. The first twenty bytes are the grid, the rest the picture file.
#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "kit/graphics.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartKit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Reader in(data, size);
    // The game asks for at most 4096 cells at a time; the rest is as read.
    const int count = 1 + static_cast<int>(static_cast<std::uint32_t>(in.int32()) % 4096);
    const int columns = in.int32(), rows = in.int32(), cellW = in.int32(), cellH = in.int32();
    fuzzing::WriteFile("picture.png", in.data(), in.size());

    const int whole = kit::LoadGraphic("picture.png");
    kit::DrawGraphic(-5, 3, whole, true);
    kit::DrawGraphicStretched(0, 0, 50, 40, whole, true);
    kit::DeleteGraphic(whole);

    std::vector<int> cells(count, -2);
    const int result =
        kit::LoadDivGraphic("picture.png", count, columns, rows, cellW, cellH, cells.data());
    for (int handle : cells) {
        if (result != 0 && handle != -1)
            std::abort();
        kit::DrawGraphic(1, 1, handle, true);
        kit::DeleteGraphic(handle);
    }
    return 0;
}
