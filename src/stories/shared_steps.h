#pragma once
// Steps that several days' scripts take the same way: the fall into sleep, the
// retry prompt after a death, the monster's walk round the bed and its catch
// in a gap, and the start of a morning. Each stage passes what differs (its
// lines, keys and stage numbers), so its file still reads as its own script.

#include <memory>

#include "events/message_events.h"
#include "stories/script.h"
#include "stories/sounds.h"

namespace events {
class GameContext;
}
namespace stage {
class Stage;
}

namespace stories {

// A question with one way forward: `yes` runs `then`, `stop` runs nothing.
std::unique_ptr<ev::SetSelection> AskOrStop(events::GameContext& screen, bool subWindow,
                                            const char* prompt, const char* yes, const char* stop,
                                            EventList then);

// The screen and room fade to black, the picture breaks into a coarser mosaic
// three times, then a short hold. The caller follows it with the stage change.
void AddFadeIntoSleep(Script& s);

// Appends the stage's fade-out and "retry?" choice leading back to `retryStage`.
void AppendRetryPrompt(Script& s, events::GameContext& screen, stage::Stage& stage, int retryStage);

// The monster (`monsterKey`) searches round the bed of the bedroom map and
// ends standing at its foot.
void AddWalkRoundBed(Script& s, int monsterKey);

// Who takes part when the monster finds her in one of the gaps by the bed.
struct GapCatch {
    int cutIn;
    int figureKey;
    int monsterKey;
    int retryStage;
};

// The monster finds her in the gap by the wall or by the bed: the cut-in, the
// figure in the room, the blow and the retry prompt.
void AddFoundInGap(Script& s, events::GameContext& screen, stage::Stage& stage, const GapCatch& who,
                   bool byBed);

// The monster leaves the bedroom by the door, pausing `pauseByBed` frames at
// the foot of the bed; the view goes back to her (`heroineKey`).
void AddLeaveByTheDoor(Script& s, int monsterKey, int heroineKey, int pauseByBed);

// Sets the volume a night's static starts at, if it has one, as the night
// starts (the night's script starts it); the bed keeps its table volume.
void SetNightVolumes(const sound::NightMix& mix);

// She jolts up in bed (`bedKey`) and says her two first lines of the morning.
void AddWakeWithAStart(Script& s, events::GameContext& screen, int bedKey, const char* first,
                       const char* second);

// After a retry she is back on her feet by the bed, shown as `picture`, as
// the room and the clock's ticking fade in.
void AddBackOnHerFeet(Script& s, int heroineKey, int picture);

// What she can look at in her room by day: every piece of the room up to
// `lastMapKey` except the wall clock (`wallClockKey`), which has nothing to
// say. A day adds its own extra objects to this.
bool IsRoomKeyByDay(int key, int lastMapKey, int wallClockKey);

// The picture goes dark and comes back with her (`heroineKey`) seated at the
// desk, the laptop (`laptopKey`) open in front of her showing `inUse`.
void AddSitDownAtLaptop(Script& s, int heroineKey, int laptopKey, const char* inUse);

// The laptop goes back to where it stands on the desk, shut (`shut`).
void AddShutLaptop(Script& s, int laptopKey, const char* shut);

// She gets up from the desk chair and turns to face the room.
void AddStandUpFromDesk(Script& s, int heroineKey);

// Fade to her lying in bed (`bedKey`); she says her two lines and turns over.
void AddLieDownInBed(Script& s, events::GameContext& screen, int bedKey, const char* first,
                     const char* second);

}  // namespace stories
