/*
 * Builds event runs that several stage scripts share by appending them to the caller's Script, so
 * each step lands after whatever the caller added before. AskOrStop instead returns a choice
 * event, and SetNightVolumes acts at once on the sound table rather than queueing. Keys, lines and
 * stage numbers come from the caller; the room coordinates are fixed here.
 */
#include "stories/shared_steps.h"

#include <string>
#include <utility>
#include <vector>

#include "assets/registries.h"
#include "events/character_events.h"
#include "events/effects.h"
#include "events/game_context.h"
#include "events/message_events.h"
#include "events/object_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "stage/stage.h"
#include "stories/sounds.h"

namespace stories {

std::unique_ptr<ev::SetSelection> AskOrStop(events::GameContext& screen, bool subWindow,
                                            const char* prompt, const char* yes, const char* stop,
                                            EventList then) {
    // Branch order follows label order: index 0 (yes) runs then, and index 1 (stop) is an empty
    // list.
    std::vector<EventList> branches;
    branches.push_back(std::move(then));
    branches.emplace_back();
    return std::make_unique<ev::SetSelection>(
        screen, subWindow, std::vector<std::string>{yes, stop}, std::move(branches), prompt);
}

void AddFadeIntoSleep(Script& s) {
    // The screen and the room both fade to black over 90 frames. Then mosaic levels 1, 2 and 3
    // each hold for 20 frames.
    s.add<ev::ChangeBright>(0, 0, 0, 90).add<ev::ChangeStageBright>(0, 0, 0, 90);
    for (int level = 1; level <= 3; ++level)
        s.add<ev::SetMosaic>(level).add<ev::Wait>(20);
    s.add<ev::Wait>(30);
}

void AppendRetryPrompt(Script& s, events::GameContext& screen, stage::Stage& stage,
                       int retryStage) {
    EventList prompt;
    // The stage fills a separate list, which is then moved onto the end of the script.
    stage.buildRetryPrompt(screen, prompt, retryStage);
    s.append(std::move(prompt));
}

void AddWalkRoundBed(Script& s, int monsterKey) {
    // The path runs (65,110), (65,133), (148,133), up to (148,100) and back to (148,133). It turns
    // through directions 1, 2, 3 and later 0 while waiting.
    s.add<ev::Wait>(20)
        .add<ev::MoveEnemy>(monsterKey, 65, 110)
        .add<ev::Wait>(80)
        .add<ev::SetEnemyDirection>(monsterKey, 1)
        .add<ev::Wait>(20)
        .add<ev::SetEnemyDirection>(monsterKey, 2)
        .add<ev::Wait>(20)
        .add<ev::SetEnemyDirection>(monsterKey, 3)
        .add<ev::Wait>(50)
        .add<ev::MoveEnemy>(monsterKey, 65, 133)
        .add<ev::Wait>(20)
        .add<ev::MoveEnemy>(monsterKey, 148, 133)
        .add<ev::Wait>(40)
        .add<ev::MoveEnemy>(monsterKey, 148, 100)
        .add<ev::Wait>(40)
        .add<ev::SetEnemyDirection>(monsterKey, 0)
        .add<ev::Wait>(20)
        .add<ev::MoveEnemy>(monsterKey, 148, 133)
        .add<ev::Wait>(30);
}

void AddFoundInGap(Script& s, events::GameContext& screen, stage::Stage& stage, const GapCatch& who,
                   bool byBed) {
    // By the bed the tint and the screen come in over 60 frames; by the wall, over 40.
    const int fade = byBed ? 60 : 40;
    s.add<ev::EffectToFatality>(who.cutIn).add<ev::AddFatalityObject>(who.figureKey, 0, byBed);
    if (byBed) {
        s.add<ev::SetObjectPos>(who.figureKey, 148, 0, 130);
    } else {
        s.add<ev::SetObjectPos>(who.figureKey, 87, 0, 61);
    }
    s.add<ev::SetFocusObjectIndex>(who.figureKey)
        .add<ev::SetHeroineState>(0)
        .add<ev::SetEnemyDrawFlag>(who.monsterKey, false)
        .add<ev::PlayMusic>(sound::kBgmHeartbeat)
        .add<ev::ChangeStageBright>(250, 130, 130, fade)
        .add<ev::ChangeBright>(255, 255, 255, fade);
    // Both cases hold 200 frames before the slash; the bed case splits it as 60 plus 140.
    if (byBed) {
        s.add<ev::Wait>(60).add<ev::Wait>(140);
    } else {
        s.add<ev::Wait>(200);
    }
    s.add<ev::PlaySoundA>(sound::kSlash).add<ev::BloodEffect>(0).add<ev::Wait>(320);
    AppendRetryPrompt(s, screen, stage, who.retryStage);
}

void AddLeaveByTheDoor(Script& s, int monsterKey, int heroineKey, int pauseByBed) {
    // The monster goes from the foot of the bed at (65,133) to (27,144), where Stage1Night brings
    // it in. It faces direction 0 and is hidden as the door closes.
    s.add<ev::MoveEnemy>(monsterKey, 65, 133)
        .add<ev::Wait>(pauseByBed)
        .add<ev::MoveEnemy>(monsterKey, 27, 144)
        .add<ev::Wait>(40)
        .add<ev::SetEnemyDirection>(monsterKey, 0)
        .add<ev::Wait>(10)
        .add<ev::PlaySoundA>(sound::kDoorClose)
        .add<ev::SetEnemyDrawFlag>(monsterKey, false)
        .add<ev::Wait>(40)
        .add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::SetFocusObjectIndex>(heroineKey)
        .add<ev::Wait>(70);
}

void SetNightVolumes(const sound::NightMix& mix) {
    // A zero volume means the night has no static, so nothing is changed. The sound itself is not
    // started here.
    if (mix.noiseVolume > 0)
        assets::SetSoundIndexVolume(sound::kBgmNoise, mix.noiseVolume);
}

void AddWakeWithAStart(Script& s, events::GameContext& screen, int bedKey, const char* first,
                       const char* second) {
    s.add<ev::SetBedState>(bedKey, 4)
        .add<ev::Wait>(10)
        .add<ev::SetBedState>(bedKey, 5)
        .add<ev::Wait>(30)
        .add<ev::SetBedState>(bedKey, 6)
        .add<ev::Wait>(30)
        .add<ev::SetMessage>(screen, true, first)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, second)
        .add<ev::Wait>(40);
}

void AddBackOnHerFeet(Script& s, int heroineKey, int picture) {
    // The base adjust speed stays at 100 while the picture is dark. It drops to 7 only after the
    // 60-frame fade-in and a 90-frame hold.
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetHeroinePicture>(picture)
        .add<ev::SetFocusObjectIndex>(heroineKey)
        .add<ev::PlayMusic>(sound::kBgmClock);
    s.add<ev::ChangeBright>(255, 255, 255, 60)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(90)
        .add<ev::SetStageBaseAdjustSpeed>(7);
}

bool IsRoomKeyByDay(int key, int lastMapKey, int wallClockKey) {
    // Both ends are inclusive. With lastMapKey 18 and wallClockKey 13, keys 0 to 12 and 14 to 18
    // pass, and negative keys fail.
    return key >= 0 && key <= lastMapKey && key != wallClockKey;
}

void AddSitDownAtLaptop(Script& s, int heroineKey, int laptopKey, const char* inUse) {
    // Only the room goes dark here, and the caller brings it back up. While it is dark, she is
    // seated (state 4, direction 0) and the laptop gets its open picture, place, size and anchor.
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::SetStageBaseAdjustSpeed>(100);
    s.add<ev::SetObjectPos>(heroineKey, 115, 0, 88)
        .add<ev::SetHeroineState>(4)
        .add<ev::SetHeroineDirection>(0);
    s.add<ev::ChangeObjectImage>(laptopKey, inUse)
        .add<ev::SetObjectPos>(laptopKey, 114, 12, 101)
        .add<ev::SetObjectSize>(laptopKey, 5, 2, 5)
        .add<ev::SetObjectBase>(laptopKey, 17, 19)
        .add<ev::Wait>(10);
}

void AddShutLaptop(Script& s, int laptopKey, const char* shut) {
    // Position (117,10,102), size (6,2,5) and anchor (10,7) replace the open-laptop values from
    // AddSitDownAtLaptop.
    s.add<ev::ChangeObjectImage>(laptopKey, shut)
        .add<ev::SetObjectPos>(laptopKey, 117, 10, 102)
        .add<ev::SetObjectSize>(laptopKey, 6, 2, 5)
        .add<ev::SetObjectBase>(laptopKey, 10, 7);
}

void AddStandUpFromDesk(Script& s, int heroineKey) {
    // She is set at z 87, one step out from the seated z of 88, then turned to direction 2.
    s.add<ev::SetHeroineState>(1)
        .add<ev::SetObjectPos>(heroineKey, 115, 0, 87)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineDirection>(2);
}

void AddLieDownInBed(Script& s, events::GameContext& screen, int bedKey, const char* first,
                     const char* second) {
    // Bed state 5 and the focus on the bed are set while the screen is black. Her lines follow,
    // then states 4 and 3 with 10- and 50-frame holds.
    s.add<ev::ChangeBright>(0, 0, 0, 60).add<ev::ChangeStageBright>(0, 0, 0, 60).add<ev::Wait>(60);
    s.add<ev::SetBedState>(bedKey, 5)
        .add<ev::SetHeroineState>(0)
        .add<ev::SetFocusObjectIndex>(bedKey)
        .add<ev::SetStageBaseAdjustSpeed>(100);
    s.add<ev::ChangeBright>(255, 255, 255, 60)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(70);
    s.add<ev::SetMessage>(screen, true, first)
        .add<ev::Wait>(30)
        .add<ev::SetMessage>(screen, true, second)
        .add<ev::Wait>(30);
    s.add<ev::SetBedState>(bedKey, 4)
        .add<ev::Wait>(10)
        .add<ev::SetBedState>(bedKey, 3)
        .add<ev::Wait>(50);
}

}  // namespace stories
