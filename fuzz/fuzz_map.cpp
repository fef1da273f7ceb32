// Map files: the stage base reads them, then the room is sorted, drawn and
// clicked in the in-game screen.
#include <memory>

#include "app/frame.h"
#include "app/game_state.h"
#include "fuzz_support.h"
#include "screens/mirelune.h"
#include "stage/stage.h"

namespace {
screens::Mirelune* screen = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartGame();
    screen = new screens::Mirelune();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteFile("fuzz.mls", data, size);
    screen->setStage(std::make_unique<stage::Stage>("fuzz.mls"));
    const int points[][2] = {{200, 150}, {60, 60}, {449, 299}};
    for (int f = 0; f < 4; ++f) {
        app::mouseX = points[f % 3][0];
        app::mouseY = points[f % 3][1];
        app::leftPress = f % 2 == 1 ? 1 : 0;
        screen->update();
        screen->draw();
    }
    screen->events = events::EventQueue();
    screen->setStage(nullptr);
    app::leftPress = 0;
    app::quitRequested = false;
    return 0;
}
