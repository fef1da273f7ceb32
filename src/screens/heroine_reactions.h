#pragma once
// What happens when the player clicks the heroine's picture beside the room:
// a short reaction, or, on the last night, covering the watching eye.

#include <vector>

#include "events/event.h"

namespace screens {

class Mirelune;

// Indices of heroinePictures run 0..17; this or more shows no picture.
inline constexpr int kNoHeroinePicture = 18;

// The picture she makes when poked, chosen from the one shown now.
int ReactionPicture(int currentPicture);

// Her reaction, after which the picture shown at the click comes back.
events::EventList BuildPictureReaction(const Mirelune& screen, int currentPicture);

// She darkens the room, takes her cover-up off and hangs it over the eye.
events::EventList BuildCoverAction(const Mirelune& screen);

// Every line she says in these two, for checks of the text.
std::vector<const char*> HeroineReactionLines();

}  // namespace screens
