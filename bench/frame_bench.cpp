// Frame cost, start-up time and peak memory of the game, headless on the
// software renderer, beside a bare SDL loop that only clears and presents.
//
// Run from anywhere: the game's data (build/game/data) is copied once into a
// temporary folder so that nothing the game writes lands in the build.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_state.h"
#include "bench_support.h"
#include "kit/testing.h"
#include "program/application.h"
#include "scene/heroine.h"
#include "screens/mirelune.h"
#include "stage/stage.h"
#include "stage/stage_factory.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

// A private copy of the game data, made on first use and kept as the working
// folder until the program ends.
bool EnterGameCopy() {
    static const bench::DataCopy copy("mirelune-bench");
    return copy.ok();
}

bool StartGame(benchmark::State& state) {
    if (!EnterGameCopy()) {
        state.SkipWithError("no copy of the game data");
        return false;
    }
    kit::testing::EnableHeadless();
    if (app::StartUp() != 0) {
        state.SkipWithError("the game did not start");
        return false;
    }
    return true;
}

// The heroine standing where the first morning puts her.
std::unique_ptr<scene::Heroine> StandingHeroine() {
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {135, 0, 34};
    return heroine;
}

// Makes the in-game screen current, fully lit, showing the day room in
// explore mode: the first morning's own stage when it is registered (its
// opening script is dropped), otherwise a plain stage reading the same room.
screens::Mirelune& EnterDayRoom() {
    auto screen = std::make_unique<screens::Mirelune>();
    screens::Mirelune& raw = *screen;
    screen->bright = screen->targetBright = {255, 255, 255};
    std::unique_ptr<stage::Stage> room = stage::CreateStage(0);
    if (!room)
        room = std::make_unique<stage::Stage>("data\\stages\\1.mls");
    screen->setStage(std::move(room));
    screen->events = events::EventQueue();
    stage::Stage& day = *screen->stage;
    day.putObject(scene::Heroine::kKey, StandingHeroine());
    day.focusObjectIndex = scene::Heroine::kKey;
    day.bright = day.targetBright = {255, 255, 255};
    app::currentState = std::move(screen);
    // Let the scroll settle on the heroine.
    for (int frame = 0; frame < 60; ++frame)
        app::RunFrame();
    return raw;
}

void InGameFrame(benchmark::State& state, int mosaicLevel) {
    if (!StartGame(state))
        return;
    screens::Mirelune& screen = EnterDayRoom();
    screen.mosaicLevel = static_cast<std::uint8_t>(mosaicLevel);
    if (!screen.events.isEmpty()) {
        state.SkipWithError("a script is running: not explore mode");
        app::ShutDown();
        return;
    }
    for (auto _ : state)
        app::RunFrame();
    app::ShutDown();
}

void BM_ExploreFrame(benchmark::State& state) {
    InGameFrame(state, 0);
}

void BM_MosaicFrame(benchmark::State& state) {
    InGameFrame(state, 3);
}

// From nothing to the first title frame on screen: window, kit, shared assets,
// one frame. Shutting down is left out of the figure.
void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
    if (!EnterGameCopy()) {
        state.SkipWithError("no copy of the game data");
        return;
    }
    for (auto _ : state) {
        kit::testing::EnableHeadless();
        const auto begin = std::chrono::steady_clock::now();
        if (app::StartUp() != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        app::RunFrame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        app::ShutDown();
    }
}

// The floor under every figure: a bare SDL window on the same software
// renderer, cleared and presented once per iteration.
void BM_BareSdlClearPresent(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          kWidth, kHeight, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
    } else {
        for (auto _ : state) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
    }
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
}

// 300 frames of the title, then 300 in the day room; the counter is the
// process's peak resident size afterwards, in megabytes. The peak covers every
// benchmark run before it: for this run alone, pass --benchmark_filter=PeakMemory.
void BM_PeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        if (!StartGame(state))
            return;
        for (int frame = 0; frame < 300; ++frame)
            app::RunFrame();
        EnterDayRoom();
        for (int frame = 0; frame < 300; ++frame)
            app::RunFrame();
        app::ShutDown();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(BM_BareSdlClearPresent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MosaicFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToFirstTitleFrame)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
