// Marked-up text: typed into the talk window as a message and as a question,
// with the game's fonts, pictures and sounds registered.
#include <memory>
#include <string>

#include "app/frame.h"
#include "app/game_state.h"
#include "events/message_events.h"
#include "fuzz_support.h"
#include "screens/mirelune.h"
#include "text/advanced_string.h"

namespace {
// Made once at start-up and reused by every input, so each run must leave its event queue empty
// for the next.
screens::Mirelune* screen = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartGame();
    screen = new screens::Mirelune();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The text is parsed and the parse copied on its own, apart from the talk window, which types
    // it later.
    adstr::AdvancedString parsed(text);
    adstr::AdvancedString copy(parsed);
    (void)copy;
    // Whether the input's length is even picks the message's flag, so both settings get inputs.
    screen->events.push(std::make_unique<ev::SetMessage>(*screen, size % 2 == 0, text));
    screen->events.push(ev::ChoiceBuilder(*screen, false, text).option(text).option("b").build());
    // The pointer stays at the screen centre and clicks on odd frames, so each odd frame reads as
    // a fresh press; the loop ends early once both events have left the queue.
    for (int f = 0; f < 12 && !screen->events.isEmpty(); ++f) {
        app::mouseX = 400;
        app::mouseY = 240;
        app::leftPress = f % 2 == 1 ? 1 : 0;
        screen->update();
        screen->draw();
    }
    // Dropping unfinished events and clearing press and quit keeps one input from steering the
    // next.
    screen->events = events::EventQueue();
    app::leftPress = 0;
    app::quitRequested = false;
    return 0;
}
