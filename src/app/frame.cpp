// Per-frame services: pacing, input polling, draw-state stacks, debug overlay
// and the error box.
#include "app/frame.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/input.h"
#include "kit/system.h"
#include "kit/window.h"

namespace app {

// Kept from the previous frame whenever the kit cannot report the pointer position.
int mouseX = 0;
int mouseY = 0;
// Press counters from NextPressCount: positive while held, negative while up, so 1 marks the frame
// of a press and -1 the frame of a release.
int leftPress = 0;
int rightPress = 0;
// Frames each key has been held, 0 while up; 1 marks the frame it went down.
int keyCount[256] = {};

namespace {

struct BrightRecord {
    int r, g, b;
};
struct BlendRecord {
    int mode, param;
};

int lastFrameTime = 0;
int fpsSample = -1;  // -1: no sample yet
std::vector<BrightRecord> brightStack;
std::vector<BlendRecord> blendStack;
std::vector<std::string> debugLines;
int debugFont = -1;

// Counters run for the whole session; stop at the int limits instead of
// overflowing after years of holding a key.
int Increment(int value) {
    return value == INT_MAX ? value : value + 1;
}
int Decrement(int value) {
    return value == INT_MIN ? value : value - 1;
}

}  // namespace

// Flipping state restarts the count at 1 or -1, and staying put moves it further from zero: held
// at 5 then released gives -1, then -2; pressed again gives 1. From 0, down gives 1 and up gives
// -1.
int NextPressCount(int counter, bool down) {
    if (down)
        return counter < 0 ? 1 : Increment(counter);
    return counter > 0 ? -1 : Decrement(counter);
}

// The order is pacing, then input, then the message pump and clear; debug lines of the previous
// frame are dropped last.
void WaitFrame(bool pace) {
    if (pace) {
        constexpr int budget = 1000 / targetFps;
        const int now = kit::NowMs();
        // A clock that seems to run backwards (it wraps after 24 days) must not
        // turn into an endless sleep.
        const int elapsed = now >= lastFrameTime ? now - lastFrameTime : 0;
        // With a 16 ms budget, 10 ms elapsed sleeps 6 and records the target rate; 25 ms elapsed
        // records 1000 / 25 = 40.
        if (elapsed < budget) {
            kit::SleepMs(budget - elapsed);
            fpsSample = targetFps;
        } else {
            fpsSample = 1000 / elapsed;
        }
        // Read after the sleep, so the next budget counts from waking.
        lastFrameTime = kit::NowMs();
    }

    char keys[256];
    kit::GetKeyboardState(keys);
    for (int i = 0; i < 256; ++i)
        keyCount[i] = keys[i] ? Increment(keyCount[i]) : 0;

    int x = 0;
    int y = 0;
    if (kit::GetPointerPosition(&x, &y) == 0) {
        mouseX = x;
        mouseY = y;
    }
    const int buttons = kit::GetMouseButtons();
    rightPress = NextPressCount(rightPress, (buttons & kit::kMouseRight) != 0);
    leftPress = NextPressCount(leftPress, (buttons & kit::kMouseLeft) != 0);

    // Clearing the screen is skipped once the pump has asked to quit.
    if (kit::PumpMessages() != 0) {
        quitRequested = true;
    } else if (kit::ClearDrawScreen() != 0) {
        quitRequested = true;
    }
    // Only the frame Escape goes down quits, not each frame it is held.
    if (keyCount[kit::kKeyEscape] == 1)
        quitRequested = true;
    debugLines.clear();
}

int GetFps() {
    // Before the first paced frame there is no sample, so the target rate stands in.
    return fpsSample < 0 ? targetFps : fpsSample;
}

void PushDrawBright(int r, int g, int b) {
    brightStack.push_back({r, g, b});
    kit::SetDrawBright(r, g, b);
}

// Popping an empty stack is harmless; afterwards the new top is applied again, so nested pushes
// restore the outer brightness, and an empty stack means full brightness.
void PopDrawBright() {
    if (!brightStack.empty())
        brightStack.pop_back();
    if (brightStack.empty()) {
        kit::SetDrawBright(255, 255, 255);
    } else {
        const BrightRecord& top = brightStack.back();
        kit::SetDrawBright(top.r, top.g, top.b);
    }
}

void PushDrawBlendMode(int mode, int param) {
    blendStack.push_back({mode, param});
    kit::SetDrawBlendMode(mode, param);
}

void PopDrawBlendMode() {
    if (!blendStack.empty())
        blendStack.pop_back();
    if (blendStack.empty()) {
        kit::SetDrawBlendMode(kit::kBlendNone, 0);
    } else {
        kit::SetDrawBlendMode(blendStack.back().mode, blendStack.back().param);
    }
}

void AddDebugLine(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    // Lines longer than 255 bytes are cut short.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    debugLines.emplace_back(buffer);
}

const std::vector<std::string>& DebugLines() {
    return debugLines;
}

void DrawDebugLines() {
    // Made on first use; rows are drawn 13 pixels apart from (5, 5).
    if (debugFont < 0)
        debugFont = kit::CreateFont(nullptr, 10, 3, kit::kFontEdged);
    const kit::Colour white = kit::MakeColour(255, 255, 255);
    const kit::Colour black = kit::MakeColour(0, 0, 0);
    for (std::size_t i = 0; i < debugLines.size(); ++i) {
        kit::DrawText(5, 5 + 13 * static_cast<int>(i), debugLines[i].c_str(), white, debugFont,
                      black);
    }
}

void ShowError(const char* message) {
    kit::MessageBox("Error", message);
    quitRequested = true;
}

// Returns every per-frame value and stack to its starting state.
void ResetFrameState() {
    mouseX = 0;
    mouseY = 0;
    leftPress = 0;
    rightPress = 0;
    for (int& count : keyCount)
        count = 0;
    lastFrameTime = 0;
    fpsSample = -1;
    brightStack.clear();
    blendStack.clear();
    debugLines.clear();
    // The kit frees fonts when it ends; the next overlay makes a new one.
    debugFont = -1;
}

}  // namespace app
