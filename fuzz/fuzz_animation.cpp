// Animation files: the game's own .anim reader, with real sheets beside the
// file, and the frame lookup over the frames it made.
#include <algorithm>
#include <climits>
#include <filesystem>

#include "assets/animation.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartKit();
    // Pictures the seed files name, read from the working folder.
    const std::filesystem::path heroine(MIRELUNE_GAME_DIR "/data/images/heroine");
    std::filesystem::create_symlink(heroine / "eat-p.png", "sheet.png");
    std::filesystem::create_symlink(heroine / "walk-n.png", "walk-n.png");
    std::filesystem::create_symlink(heroine / "pic-n01.png", "dot.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteFile("fuzz.anim", data, size);
    assets::Animation animation("fuzz.anim");
    std::int64_t sum = 0;
    for (const assets::AnimationFrame& frame : animation.frames())
        sum += frame.duration;
    const int n = static_cast<int>(animation.frames().size());
    for (std::uint32_t time : {0u, 7u, 1000u, 0x7fffffffu, 0xffffffffu}) {
        const assets::AnimationFrame* whole = animation.frameAt(time);
        const assets::AnimationFrame* part = animation.frameAt(time, n / 3, n - 1);
        if ((n == 0) != (whole == nullptr) || (n == 0) != (part == nullptr))
            std::abort();
    }
    // The total is the clamped sum of the durations.
    const std::int64_t clamped =
        std::min<std::int64_t>(std::max<std::int64_t>(sum, INT32_MIN), INT32_MAX);
    if (animation.totalDuration() != clamped)
        std::abort();
    return 0;
}
