// Clock, sleep, random numbers, the message box and the user's settings folder.
#include "kit/system.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kit/kit_state.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace kit {
using namespace detail;

namespace {
// A wait has let the browser run since the last frame's messages.
bool browserRan = false;
}  // namespace

namespace detail {
void LetTheBrowserRun() {
#if defined(__EMSCRIPTEN__)
    if (!browserRan)
        emscripten_sleep(0);
#endif
    browserRan = false;
}
}  // namespace detail

int NowMs() {
    if (VirtualClockAndDummyDrivers())
        return static_cast<int>(VirtualClock());
    if (!S().initialised)
        return 0;
    return static_cast<int>(SDL_GetTicks64() - S().startTicks);
}

void SleepMs(int ms) {
    if (ms <= 0)
        return;
    if (VirtualClockAndDummyDrivers()) {
        VirtualClock() += ms;
        return;
    }
#if defined(__EMSCRIPTEN__)
    emscripten_sleep(static_cast<unsigned>(ms));
    browserRan = true;
#else
    SDL_Delay(static_cast<Uint32>(ms));
#endif
}

int Random(int max) {
    if (max <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, max)(RandomEngine());
}

void SeedRandom(unsigned seed) {
    RandomEngine().seed(seed);
}

void MessageBox(const char* caption, const char* text) {
    caption = caption ? caption : "";
    text = text ? text : "";
    // Kept where a person or a log can find it, box or no box.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    // No box where no window was wanted: it would wait for a click nobody gives.
    if (Headless() || DriverAskedFor("dummy") || DriverAskedFor("offscreen"))
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

#if !defined(_WIN32)
// On Windows, beside the player's folder (player_folder_windows.cpp).
std::string UserSettingsFolder() {
    namespace fs = std::filesystem;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The variable counts only as an absolute path, as the standard has it.
    if (config != nullptr && config[0] == '/')
        return config;
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return (fs::path(home) / ".config").string();
    return "";
}
#endif

}  // namespace kit
