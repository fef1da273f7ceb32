// What a frame of scripted play costs: the first day and night as the
// end-to-end tests play them (title, morning, laptop, night in the closet),
// headless on the software renderer. Reports frames per CPU second.
//
// Run from anywhere: the game's data is copied once into a temporary folder.
#include <benchmark/benchmark.h>

#include <ctime>
#include <sstream>
#include <string>

#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "bench_support.h"
#include "kit/system.h"

namespace {

const char* const kScripts[] = {"title-start.txt", "day1-opening.txt", "day1-laptop.txt",
                                "night1-closet.txt"};

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_AutoplayFirstDayAndNight(benchmark::State& state) {
    const bench::DataCopy copy("mirelune-autoplay-bench");
    if (!copy.ok()) {
        state.SkipWithError("no copy of the game data");
        return;
    }
    long frames = 0;
    double cpu = 0.0;
    for (auto _ : state) {
        std::error_code error;
        bench::fs::remove(copy.folder() / "save.dat", error);
        const double start = CpuSeconds();
        autoplay::Driver driver;
        if (!driver.start()) {
            state.SkipWithError("the game did not start");
            break;
        }
        kit::SeedRandom(1);
        for (const char* name : kScripts) {
            std::istringstream in(bench::ScriptText(name));
            std::ostringstream out;
            const autoplay::ScriptResult result =
                autoplay::RunScript(driver, in, out, (copy.folder() / "shots").string());
            if (!result.ok) {
                state.SkipWithError((std::string(name) + ": " + result.message).c_str());
                break;
            }
        }
        frames += driver.frame();
        driver.stop();
        cpu += CpuSeconds() - start;
    }
    if (cpu > 0.0) {
        state.counters["frames"] = static_cast<double>(frames) / state.iterations();
        state.counters["frames_per_cpu_s"] = static_cast<double>(frames) / cpu;
        state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / static_cast<double>(frames);
    }
}

}  // namespace

BENCHMARK(BM_AutoplayFirstDayAndNight)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
