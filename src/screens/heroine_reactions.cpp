/*
 * Builds the event lists for clicks on the heroine's picture. The poke reaction swaps her picture,
 * shows a line and restores the picture. The cover action fades the stage to black, plays a sound,
 * swaps her picture, the background and the animation of the object with key 1000, then brightens
 * and shows three lines. Nothing runs here: the screen pushes a list into its event queue, which
 * plays the events in the order they were built.
 */
#include "screens/heroine_reactions.h"

#include <memory>

#include "events/character_events.h"
#include "events/message_events.h"
#include "events/object_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "screens/mirelune.h"

namespace screens {
namespace {

constexpr int kSoundPutOff = 14;
constexpr int kEyeKey = 1000;

constexpr const char* kReactionLine = "……え？　なあに？";
constexpr const char* kCoverLine1 = "……そうだ。この上着で、目をふさいじゃおう。";
constexpr const char* kCoverLine2 = "……よし。$<N>これで、もう見えないよね。";
constexpr const char* kCoverLine3 = "……はやく、朝にならないかな。";

}  // namespace

// Picks the reaction picture by range: 0..6 and anything below give 6, 7..14 give 13, and anything
// above gives 15. For example, picture 10 reacts with 13.
int ReactionPicture(int currentPicture) {
    if (currentPicture <= 6)
        return 6;
    if (currentPicture <= 14)
        return 13;
    return 15;
}

// The last event puts back currentPicture as it was passed in, so the picture shown at the click
// returns after the line.
events::EventList BuildPictureReaction(const Mirelune& screen, int currentPicture) {
    return events::MakeEvents(
        std::make_unique<ev::SetHeroinePicture>(ReactionPicture(currentPicture)),
        std::make_unique<ev::SetMessage>(screen, true, kReactionLine),
        std::make_unique<ev::SetHeroinePicture>(currentPicture));
}

events::EventList BuildCoverAction(const Mirelune& screen) {
    return events::MakeEvents(
        std::make_unique<ev::SetMessage>(screen, true, kCoverLine1),
        std::make_unique<ev::ChangeStageBright>(0, 0, 0, 30), std::make_unique<ev::Wait>(40),
        std::make_unique<ev::PlaySoundA>(kSoundPutOff), std::make_unique<ev::Wait>(60),
        std::make_unique<ev::SetHeroinePicture>(16), std::make_unique<ev::SetPutOffFlag>(true),
        std::make_unique<ev::ReloadBackgroundImage>("data\\images\\map\\3-b.png"),
        std::make_unique<ev::ChangeObjectAnim>(kEyeKey, "data\\images\\enemy\\5-a-2.anim"),
        std::make_unique<ev::ChangeStageBright>(160, 160, 170, 30),
        std::make_unique<ev::SetMessage>(screen, true, kCoverLine2), std::make_unique<ev::Wait>(10),
        std::make_unique<ev::SetMessage>(screen, true, kCoverLine3));
}

// The lines come in the order the two lists show them.
std::vector<const char*> HeroineReactionLines() {
    return {kReactionLine, kCoverLine1, kCoverLine2, kCoverLine3};
}

}  // namespace screens
