// The layout settings file: read by the game's own reader, then the in-game
// screen is built from it with an empty room and a message, and a few frames
// are drawn and clicked.
#include <memory>

#include "app/frame.h"
#include "app/game_state.h"
#include "assets/layout.h"
#include "events/message_events.h"
#include "fuzz_support.h"
#include "kit/text_file.h"
#include "screens/mirelune.h"
#include "stage/stage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteFile("data/info/setup.txt", data, size);

    // The reader itself: no line may come out longer than 255 bytes.
    const int file = kit::OpenTextFile("data\\info\\setup.txt");
    std::string line;
    while (kit::ReadTextLine(file, &line)) {
        if (line.size() > 255)
            std::abort();
    }
    kit::CloseTextFile(file);

    assets::ResetLayoutSettings();
    assets::LoadLayoutSettings();
    {
        screens::Mirelune screen;
        screen.setStage(std::make_unique<stage::Stage>("data\\stages\\dummy.mls"));
        screen.events.push(std::make_unique<ev::SetMessage>(screen, true, "fuzz"));
        const int points[][2] = {{screen.PIC_PX + 100, screen.PIC_PY + 240},
                                 {screen.VIEW_PX + 10, screen.VIEW_PY + 10},
                                 {400, 240}};
        for (int f = 0; f < 6; ++f) {
            app::mouseX = points[f % 3][0];
            app::mouseY = points[f % 3][1];
            app::leftPress = f % 2 == 1 ? 1 : 0;
            screen.draw();
            screen.update();
        }
    }
    app::leftPress = 0;
    app::quitRequested = false;
    assets::ResetLayoutSettings();
    return 0;
}
