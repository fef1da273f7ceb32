#pragma once
// Steps that several days' scripts take the same way: the fall into sleep, the
// retry prompt after a death, the monster's walk round the bed and its catch
// in a gap, and the start of a morning. Each stage passes what differs (its
// lines, keys and stage numbers), so its file still reads as its own script.

#include "stories/script.h"

namespace screens {
class Mirelune;
}
namespace stage {
class Stage;
}

namespace stories {

// The screen and room fade to black, the picture breaks into a coarser mosaic
// three times, then a short hold. The caller follows it with the stage change.
void AddFadeIntoSleep(Script& s);

// Appends the stage's fade-out and "retry?" choice leading back to `retryStage`.
void AppendRetryPrompt(Script& s, screens::Mirelune& screen, stage::Stage& stage, int retryStage);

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
void AddFoundInGap(Script& s, screens::Mirelune& screen, stage::Stage& stage, const GapCatch& who,
                   bool byBed);

// She jolts up in bed (`bedKey`) and says her two first lines of the morning.
void AddWakeWithAStart(Script& s, screens::Mirelune& screen, int bedKey, const char* first,
                       const char* second);

// The picture goes dark and comes back with her (`heroineKey`) seated at the
// desk, the laptop (`laptopKey`) open in front of her showing `inUse`.
void AddSitDownAtLaptop(Script& s, int heroineKey, int laptopKey, const char* inUse);

// The laptop goes back to where it stands on the desk, shut (`shut`).
void AddShutLaptop(Script& s, int laptopKey, const char* shut);

// She gets up from the desk chair and turns to face the room.
void AddStandUpFromDesk(Script& s, int heroineKey);

// Fade to her lying in bed (`bedKey`); she says her two lines and turns over.
void AddLieDownInBed(Script& s, screens::Mirelune& screen, int bedKey, const char* first,
                     const char* second);

}  // namespace stories
