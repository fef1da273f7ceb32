#include <benchmark/benchmark.h>

#include "kit/kit.h"

static void BM_MakeColour(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kit::MakeColour(1, 2, 3));
}
BENCHMARK(BM_MakeColour);
BENCHMARK_MAIN();
