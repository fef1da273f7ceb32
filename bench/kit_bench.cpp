// Costs of the platform layer's per-frame work on the software renderer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "kit/kit.h"

namespace {

// Starts a headless kit for the length of one benchmark.
struct HeadlessKit {
    HeadlessKit() {
        kit::testing::EnableHeadless();
        kit::Init();
    }
    ~HeadlessKit() { kit::End(); }
};

// The in-game mosaic: an off-screen screen, reduced, blurred and drawn enlarged.
void BM_MosaicFrame(benchmark::State& state) {
    HeadlessKit kit;
    const int factor = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const int screen = kit::MakeScreen(800, 480, false);
        kit::SetDrawTarget(screen);
        kit::DrawBox(100, 100, 700, 400, kit::MakeColour(200, 120, 40), true);
        kit::SetDrawTarget(kit::kBackBuffer);
        kit::FilterReduce(screen, screen, factor);
        kit::FilterGaussianBlur(screen, 8, 200);
        kit::DrawGraphicStretched(0, 0, 800 * factor, 480 * factor, screen, false);
        kit::DeleteGraphic(screen);
        kit::Present();
    }
}
BENCHMARK(BM_MosaicFrame)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

// A line of typed text redrawn every frame comes from the text cache.
void BM_CachedText(benchmark::State& state) {
    HeadlessKit kit;
    const int font = kit::CreateFont(nullptr, 20, 6, kit::kFontAntialiasedEdged);
    for (auto _ : state) {
        kit::DrawText(20, 400, "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86 Mirelune",
                      kit::MakeColour(255, 255, 255), font, 0);
    }
}
BENCHMARK(BM_CachedText)->Unit(benchmark::kMicrosecond);

// The day select screen: five masked pictures a frame.
void BM_MaskedDraws(benchmark::State& state) {
    HeadlessKit kit;
    const int work = kit::MakeWorkImage(120, 90);
    kit::FillWorkImage(work, 90, 140, 200, 255);
    const int picture = kit::MakeGraphicFromWorkImage(work);
    std::vector<std::uint8_t> open(120 * 90, 0);
    const int mask = kit::MakeMask(120, 90, open.data());
    kit::CreateMaskScreen();
    for (auto _ : state) {
        for (int day = 0; day < 5; ++day) {
            kit::SetUseMaskScreen(true);
            kit::FillMaskScreen(1);
            kit::DrawMask(20 + 150 * day, 200, mask, false);
            kit::DrawGraphic(25 + 150 * day, 205, picture, true);
            kit::SetUseMaskScreen(false);
        }
    }
}
BENCHMARK(BM_MaskedDraws)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
