// Memory over a long play: loops title -> day 1 -> found -> retry -> title and
// title -> day 1 -> found -> give up -> title headless until the frame count is
// reached, and prints the resident set size and the kit's live handles at the
// start and after each loop.
//
//     build/bench/soak_rss [FRAMES]      (default 100000)
//
// Runs in a temporary copy of the game's data folder; nothing lands in the build.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "bench_support.h"
#include "kit/testing.h"
#include "screens/title.h"

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void Report(const char* when, long frame) {
    const kit::testing::HandleCounts c = kit::testing::CountHandles();
    std::printf(
        "%-6s frame %7ld  RSS %7.1f MB  handles: graphics %d, work images %d, masks %d, "
        "fonts %d, sounds %d, text files %d\n",
        when, frame, ResidentKilobytes() / 1024.0, c.graphics, c.workImages, c.masks, c.fonts,
        c.sounds, c.textFiles);
    std::fflush(stdout);
}

// The play from the title to the night's retry prompt, then `ending`.
std::string LoopScript(const std::vector<std::string>& ending) {
    std::vector<std::string> parts = {"title-start.txt", "day1-opening.txt", "day1-laptop.txt",
                                      "night1-gap-wall.txt"};
    parts.insert(parts.end(), ending.begin(), ending.end());
    std::string script;
    for (const std::string& part : parts) {
        if (part.ends_with(".txt")) {
            script += bench::ScriptText(part) + "\n";
        } else {
            script += part + "\n";
        }
    }
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 100000;
    const bench::DataCopy copy("mirelune-soak");
    if (!copy.ok())
        return 1;
    const std::string retried =
        LoopScript({"choose 0", "until stage Stage1Daytime 400", "until explore 400"});
    const std::string gaveUp = LoopScript({"choose 1", "until screen Title 200", "frames 45"});
    int status = 0;
    {
        autoplay::Driver driver;
        if (!driver.start())
            return 1;
        driver.runFrames(45);
        Report("start", driver.frame());
        int loop = 0;
        while (driver.frame() < frames) {
            const bool retry = loop % 2 == 0;
            std::istringstream in(retry ? retried : gaveUp);
            std::ostringstream out;
            const autoplay::ScriptResult result =
                autoplay::RunScript(driver, in, out, (copy.folder() / "shots").string());
            if (!result.ok) {
                std::fprintf(stderr, "loop %d failed at %d: %s\n", loop, result.line,
                             result.message.c_str());
                status = 1;
                break;
            }
            if (retry) {
                app::RequestSwitch(std::make_unique<screens::Title>());
                driver.runFrames(45);
            }
            ++loop;
            Report(("loop " + std::to_string(loop)).c_str(), driver.frame());
        }
        Report("end", driver.frame());
        driver.stop();
    }
    return status;
}
