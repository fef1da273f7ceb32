// What every night starts its sounds at.

#include <gtest/gtest.h>

#include "assets/registries.h"
#include "screens/mirelune.h"
#include "stage/stage_factory.h"
#include "stories/sounds.h"
#include "story_support.h"

namespace {

namespace sound = stories::sound;

using NightSounds = story_test::ScreenTest;

// The beds keep the table's 70 on every night; nights 4 and 5 start their
// static at 5 whatever it stood at (night 4's swell leaves it at 50), and the
// other nights leave it alone.
TEST_F(NightSounds, BedsKeepTheTablesVolumeAndTheStaticStartsAtFive) {
    const assets::SoundEntry saved[] = {assets::sounds[sound::kBgmNight1],
                                        assets::sounds[sound::kBgmNight2],
                                        assets::sounds[sound::kBgmNoise]};
    struct Case {
        int stage;
        int noise;  // the static's volume once the night has started
    };
    const Case cases[] = {{1, 50}, {4, 50}, {8, 50}, {12, 5}, {15, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        for (int bed : {sound::kBgmNight1, sound::kBgmNight2})
            assets::sounds[bed] = {-1, 70};
        assets::sounds[sound::kBgmNoise] = {-1, 50};
        screen->setStage(stage::CreateStage(c.stage));
        EXPECT_EQ(assets::sounds[sound::kBgmNight1].volume, 70);
        EXPECT_EQ(assets::sounds[sound::kBgmNight2].volume, 70);
        EXPECT_EQ(assets::sounds[sound::kBgmNoise].volume, c.noise);
        clearQueue();
    }
    assets::sounds[sound::kBgmNight1] = saved[0];
    assets::sounds[sound::kBgmNight2] = saved[1];
    assets::sounds[sound::kBgmNoise] = saved[2];
}

}  // namespace
