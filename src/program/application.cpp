// Start-up, the main loop and shutdown.
#include "program/application.h"

#include <memory>

#include "app/frame.h"
#include "app/game_state.h"
#include "app/settings.h"
#include "assets/layout.h"
#include "assets/registries.h"
#include "assets/save_data.h"
#include "assets/window_image.h"
#include "kit/graphics.h"
#include "kit/input.h"
#include "kit/window.h"
#include "scene/startup_assets.h"
#include "screens/captions_overlay.h"
#include "screens/settings_panel.h"
#include "screens/title.h"
#include "text/element_factory.h"

namespace app {

namespace {

// Fast-forward frames run since the last one shown.
int hiddenFrames = 0;
// Open while the player changes settings; the screen waits meanwhile.
std::unique_ptr<screens::SettingsPanel> settingsPanel;

int OnWindowMessage(int message) {
    if (message == kit::kMessageClose)
        quitRequested = true;
    // The kit still handles the message itself.
    return 0;
}

void LoadSharedAssets() {
    assets::LoadLayoutSettings();
    assets::LoadFonts();
    assets::LoadCommonImages();
    assets::LoadCommonAnimations();
    assets::LoadSounds();
    assets::RegisterFontKeys();
    assets::LoadGameFlags();
    assets::LoadHeroinePictures();
    scene::LoadHeroineAnimations();
    scene::LoadBedBlankets();
    assets::LoadTalkWindowSub();
    currentState = std::make_unique<screens::Title>();
}

// Everything the run changed goes back to its start value, so a later run in
// the same process (tests, tools) begins like a fresh program.
void ForgetRunState() {
    nextState.reset();
    currentState.reset();
    quitRequested = false;
    debugOverlay = false;
    settingsRequested = false;
    ResetFrameState();
    assets::ResetLayoutSettings();
    assets::fonts = {-1, -1, -1};
    assets::commonImages = {};
    assets::sounds = {};
    assets::heroinePictures = {};
    assets::talkWindowSub = {};
    assets::talkWindowSubEnglish = {};
    assets::fontKeys.clear();
    assets::maskDrawingOn = false;
    hiddenFrames = 0;
    settingsPanel.reset();
    screens::captions = screens::CaptionsOverlay();
}

}  // namespace

int StartUp() {
    ForgetRunState();
    kit::SetWindowTitle("Mirelune");
    // The window asks for icon 101, which the program does not have, so the
    // platform's default icon is shown: nothing to ask the kit for.
    kit::SetWindowedMode(true);
    kit::SetRunWhileInactive(true);
    kit::SetGraphicsMode(800, 480, 32, 60);
    if (kit::Init() == -1)
        return -1;
    if (kit::SetDrawTarget(kit::kBackBuffer) != 0) {
        kit::End();
        return -1;
    }
    kit::SetMessageHook(OnWindowMessage);
    LoadSharedAssets();
    return 0;
}

void RunFrame() {
    AddDebugLine("FPS = %d", GetFps());
    const Rgb bright = currentState->bright;
    PushDrawBright(bright.r, bright.g, bright.b);
    currentState->draw();
    // The captions belong to the picture: they go dark with it.
    screens::captions.update();
    if (settings.captions)
        screens::captions.draw();
    PopDrawBright();
    if (settingsPanel)
        settingsPanel->draw();

    // Negative coordinates count as outside the window, as do large ones.
    const bool outside =
        static_cast<unsigned>(mouseX) > 800u || static_cast<unsigned>(mouseY) > 480u;
    kit::ShowSystemPointer(outside);
    assets::DrawImage(assets::commonImages[0], mouseX, mouseY);

    if (settingsPanel) {
        if (!settingsPanel->update())
            settingsPanel.reset();
    } else {
        currentState->stepFade();
        currentState->update();
        if (keyCount[kit::kKeyF2] == 1 || settingsRequested)
            OpenSettings();
    }
    if (nextState) {
        currentState = std::move(nextState);
        screens::captions.endScene();
    }
    if (keyCount[kit::kKeyF1] == 1)
        debugOverlay = !debugOverlay;

    if (debugOverlay)
        DrawDebugLines();
    // While Ctrl is held the game runs on without waiting and only every
    // kFastForwardFrames-th frame is shown; each frame still draws, updates
    // and reads input as always, so the game itself runs exactly as it would.
    const bool fastForward = keyCount[kit::kKeyLeftCtrl] > 0 || keyCount[kit::kKeyRightCtrl] > 0;
    const bool shown = !fastForward || hiddenFrames + 1 >= kFastForwardFrames;
    if (shown) {
        kit::Present();
        hiddenFrames = 0;
    } else {
        ++hiddenFrames;
    }
    WaitFrame(shown);
    // The keys switched the window: the setting follows, so that the panel
    // shows it, the file keeps it and no later change switches it back.
    if (kit::TakeFullscreenKey())
        KeepFullscreen(kit::IsFullscreen());
}

void OpenSettings() {
    settingsRequested = false;
    if (!settingsPanel)
        settingsPanel = std::make_unique<screens::SettingsPanel>();
}

bool SettingsOpen() {
    return settingsPanel != nullptr;
}

bool IsRunning() {
    return !quitRequested;
}

void ShutDown() {
    settingsPanel.reset();
    nextState.reset();
    currentState.reset();
    assets::optionalObjectKeys.clear();
    assets::ReleaseCommonAnimations();
    scene::ReleaseSceneAssets();
    kit::End();
    ForgetRunState();
}

int RunGame() {
    if (StartUp() != 0)
        return -1;
    while (IsRunning())
        RunFrame();
    ShutDown();
    return 0;
}

}  // namespace app
