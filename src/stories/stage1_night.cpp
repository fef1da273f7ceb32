/*
 * Runs night 1. start queues her waking in the dark and sets the stage's door flag, after which
 * update rattles the door each frame. Clicking a hiding place or one of the two gaps offers a
 * hide-or-stop choice whose branch comes from hidingSequence; other keys show a line. That branch
 * clears the door flag, lets the monster in and walks it round the room. Either gap ends in a
 * catch and the retry prompt, while every furniture hiding place leads to the next morning.
 */
#include "stories/stage1_night.h"

#include <memory>
#include <string>

#include "events/character_events.h"
#include "events/effects.h"
#include "events/game_context.h"
#include "events/message_events.h"
#include "events/object_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "kit/system.h"
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "stories/door_rattle.h"
#include "stories/shared_steps.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: night 1 ----------------------------------------------------------

constexpr const char* kN1 = "$<FPC:2>ん……。わたし、いつの間にか寝ちゃってたんだ……。";
constexpr const char* kN2 =
    "あれ……？　どうして、服を着たままなんだろう。$<N>お風呂にも、入ってないのに……。";
constexpr const char* kN3 = "……っ！？　なに、今の音……。";
constexpr const char* kN4 = "……お母さん？　お母さん、なの……？";
constexpr const char* kN5 = "返事がない……。$<N>やだ……なんだか、こわい……。";
constexpr const char* kN6 = "どこかに……隠れなきゃ……！";
// After the monster has left.
constexpr const char* kS1 = "……行った、のかな。$<N>見つからずに、すんだ……？";

// Things that offer no hiding place.
constexpr const char* kD1 = "ドアの向こうに、何かいる……。$<N>早く、隠れなきゃ……！";
constexpr const char* kD3 = "本棚。$<N>ここには、隠れられそうにない。";
constexpr const char* kD4 = "タンス。$<N>引き出しが小さくて、入れない。";
constexpr const char* kD5 = "お人形……。$<N>暗いところで見ると、少しこわい。";
constexpr const char* kD7 = "クッション。$<N>これじゃ、体を隠せない。";
constexpr const char* kD9 = "テレビ台。$<N>すき間がせますぎて、入れない。";
constexpr const char* kD10 = "テレビ。$<N>真っ暗な画面に、わたしが映ってる。";
constexpr const char* kD11 = "ゴミ箱。$<N>こんなところには、入れない。";
constexpr const char* kD12 = "ノートパソコン。$<N>今は、それどころじゃない。";
constexpr const char* kD14 = "電気のスイッチ……。$<N>押しても、電気がつかない……！";
constexpr const char* kD15 = "学校のカバン。$<N>……こんなの、なんの役にも立たない。";
constexpr const char* kD18 = "スマホ……。$<N>だめ、電池が切れてるみたい……。";

// Hiding places.
constexpr const char* kH0 = "引っ越しの段ボール箱。$<N>この中なら、隠れられるかも……。";
constexpr const char* kH2 = "勉強机。$<N>この下に、もぐりこめそう……。";
constexpr const char* kH6 = "テーブル。$<N>この下なら、隠れられるかもしれない……。";
constexpr const char* kH8 = "クローゼット。$<N>中に入れば、隠れられそう……。";
constexpr const char* kH16 = "もうひとつのクローゼット。$<N>服の奥に、隠れられるかも……。";
constexpr const char* kH17 = "ベッド。$<N>この下にもぐれば、隠れられるかも……。";
constexpr const char* kHGap = "家具と壁のあいだの、せまいすき間。$<N>ここなら、隠れられるかも……。";

constexpr const char* kLabelHide = "隠れる";
constexpr const char* kLabelStop = "やめる";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\1.mls";
// Picture file the two gap objects are built from.
constexpr const char* kDummyPicture = "data\\images\\object\\dummy.png";

constexpr int kHeroineKey = 500;
constexpr int kMonsterKey = 1000;
constexpr int kFigureKey = 2500;
constexpr int kDoorKey = 1;
constexpr int kWallClockKey = 13;
constexpr int kLastMapKey = 18;
// The gap keys 1500 and 2000 and the figure key 2500 lie above kLastMapKey, so isInvestigable
// tests the gap keys on their own.
constexpr int kGapByWall = 1500;
constexpr int kGapByBed = 2000;
constexpr int kDoorFlag = 0;
// Stage numbers for SetStage: 2 after a catch, through the retry prompt, and 3 after surviving.
constexpr int kRetryStage = 2;
constexpr int kNextMorning = 3;
constexpr int kCutIn = 6;
// Night 1's mix is {kBgmNight1, 0, kDoorClose}. It has no static, so SetNightVolumes changes
// nothing, and the door-close sound announces the monster.
constexpr const sound::NightMix& kMix = sound::NightMixOf(1);

// How she hides in each safe place.
struct HidingPose {
    int key;
    const char* prompt;
    // state and direction are handed to SetHeroineState and SetHeroineDirection once she is moved
    // onto the furniture's position.
    int state;
    int direction;
};
// Six of the map's keys are hiding places. Together with PlainText's twelve, they cover 0 to 18
// except the wall clock at 13.
constexpr HidingPose kHidingPlaces[] = {
    {0, kH0, 5, 0}, {2, kH2, 5, 1},   {6, kH6, 6, 2},
    {8, kH8, 7, 1}, {16, kH16, 7, 3}, {17, kH17, 6, 2},
};

// Linear search of the six entries. Any other key gives nullptr, including the gap keys.
const HidingPose* FindHidingPlace(int key) {
    for (const auto& place : kHidingPlaces) {
        if (place.key == key)
            return &place;
    }
    return nullptr;
}

const char* PlainText(int key) {
    switch (key) {
        case 1:
            return kD1;
        case 3:
            return kD3;
        case 4:
            return kD4;
        case 5:
            return kD5;
        case 7:
            return kD7;
        case 9:
            return kD9;
        case 10:
            return kD10;
        case 11:
            return kD11;
        case 12:
            return kD12;
        case 14:
            return kD14;
        case 15:
            return kD15;
        case 18:
            return kD18;
        default:
            return nullptr;
    }
}

// A gap is a 5 by height by 5 box on the floor (y 0). The wall gap is 15 high at (3,28), and the
// bed gap is 13 high at (152,155).
std::unique_ptr<scene::ImageObject> MakeGap(int x, int z, int height) {
    auto gap = std::make_unique<scene::ImageObject>(kDummyPicture);
    gap->pos = {x, 0, z};
    gap->size = {5, height, 5};
    return gap;
}

constexpr GapCatch kGapCatch{kCutIn, kFigureKey, kMonsterKey, kRetryStage};

}  // namespace

Stage1Night::Stage1Night() : stage::Stage(kMap) {}

void Stage1Night::start(events::GameContext& screen) {
    Script s;
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {50, 0, 90};
    heroine->direction = 0;
    // Unlike the daytime heroine, she starts with outfitFlag false, in state 11, at (50,0,90).
    heroine->outfitFlag = false;
    heroine->state = 11;
    heroine->frameCount = 0;
    heroine->base = {23, 45};
    s.add<ev::AddObject>(std::move(heroine), kHeroineKey);
    auto monster = std::make_unique<scene::Enemy1>();
    // The monster waits at (200,0,200) until hidingSequence moves it to the door at (27,0,144).
    monster->pos = {200, 0, 200};
    s.add<ev::AddObject>(std::move(monster), kMonsterKey);
    s.add<ev::AddObject>(MakeGap(3, 28, 15), kGapByWall);
    s.add<ev::AddObject>(MakeGap(152, 155, 13), kGapByBed);

    // Runs now rather than from the queue; for night 1 it does nothing.
    SetNightVolumes(kMix);
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetHeroinePicture>(0)
        .add<ev::StopMusic>(sound::kBgmClock)
        .add<ev::PlayMusic>(sound::kBgmNight1);
    // The room stays at the night tint (140,140,160) while the screen comes to full brightness.
    // hidingSequence fades back to the same tint after its dark cut.
    s.add<ev::ChangeBright>(255, 255, 255, 90).add<ev::ChangeStageBright>(140, 140, 160, 90);
    // The mosaic undoes AddFadeIntoSleep: level 3 holds 40 frames, then levels 2, 1 and 0 hold 20
    // each.
    s.add<ev::SetMosaic>(3).add<ev::Wait>(40);
    for (int level = 2; level >= 0; --level)
        s.add<ev::SetMosaic>(level).add<ev::Wait>(20);
    s.add<ev::SetStageBaseAdjustSpeed>(5).add<ev::Wait>(10);
    // She wakes up, dressed, not knowing how she fell asleep.
    s.add<ev::SetHeroineState>(12)
        .add<ev::SetMessage>(screen, true, kN1)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineState>(13)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineState>(1)
        .add<ev::SetObjectPos>(kHeroineKey, 60, 0, 90)
        .add<ev::SetMessage>(screen, true, kN2)
        .add<ev::Wait>(20);
    // The door starts rattling.
    s.add<ev::SetStageFlag>(kDoorFlag, 255)
        .add<ev::Wait>(10)
        .add<ev::SetHeroinePicture>(4)
        .add<ev::SetMessage>(screen, true, kN3)
        .add<ev::SetFocusObjectIndex>(kDoorKey)
        .add<ev::Wait>(40);
    s.add<ev::SetHeroinePicture>(1)
        .add<ev::SetMessage>(screen, true, kN4)
        .add<ev::Wait>(30)
        .add<ev::SetHeroinePicture>(4)
        .add<ev::SetMessage>(screen, true, kN5)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::Wait>(30)
        .add<ev::SetMessage>(screen, true, kN6)
        .add<ev::SetHeroinePicture>(3);
    s.pushTo(screen.events);
}

void Stage1Night::update(events::GameContext& screen) {
    stage::Stage::update(screen);
    // RattleDoor returns at once unless the door flag is nonzero. So this does nothing before
    // start's SetStageFlag runs and after hidingSequence clears the flag.
    runDoorEffect();
}

void Stage1Night::runDoorEffect() {
    // tick and pause are members, so the rattle keeps its count and its freeze between frames.
    RattleDoor(*this, tick, pause);
}

bool Stage1Night::isInvestigable(int key) {
    // The gap keys lie outside the map range, so they are accepted before the range test, which
    // matches IsRoomKeyByDay.
    if (key == kGapByWall || key == kGapByBed)
        return true;
    return key >= 0 && key <= kLastMapKey && key != kWallClockKey;
}

void Stage1Night::investigate(int key, events::GameContext& screen) {
    const HidingPose* place = FindHidingPlace(key);
    const bool gap = key == kGapByWall || key == kGapByBed;
    // Gap keys are never in kHidingPlaces, so place is null for them. The ternary tests the gap
    // first, so place is read only for furniture. The hiding branch is built on each click, before
    // the player chooses.
    if (place != nullptr || gap) {
        screen.events.push(AskOrStop(screen, true, gap ? kHGap : place->prompt, kLabelHide,
                                     kLabelStop, hidingSequence(key, screen)));
        return;
    }
    // Key 13 and any unknown key get no text and queue nothing.
    if (const char* text = PlainText(key)) {
        screen.events.push(std::make_unique<ev::SetMessage>(screen, true, text));
    }
}

EventList Stage1Night::hidingSequence(int key, events::GameContext& screen) {
    Script s;
    // Each hiding run opens with the room fading to black over 60 frames and the view moving to
    // the monster while it is dark.
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::SetFocusObjectIndex>(kMonsterKey)
        .add<ev::SetStageBaseAdjustSpeed>(100);

    // She takes her place.
    if (key == kGapByWall) {
        // The gap poses put her beside each gap object: (0,0,25) by the wall gap at (3,28), and
        // (147,0,159) by the bed gap at (152,155).
        s.add<ev::SetHeroineState>(3)
            .add<ev::SetObjectPos>(kHeroineKey, 0, 0, 25)
            .add<ev::SetHeroineDirection>(3);
    } else if (key == kGapByBed) {
        s.add<ev::SetHeroineState>(3)
            .add<ev::SetObjectPos>(kHeroineKey, 147, 0, 159)
            .add<ev::SetHeroineDirection>(1);
    } else if (const HidingPose* place = FindHidingPlace(key)) {
        // For furniture, she takes the object's own position when it is found, and the object is
        // marked as her hiding spot. A missing object only skips the move.
        if (const scene::Object* where = findObject(key)) {
            s.add<ev::SetObjectPos>(kHeroineKey, where->pos.x, where->pos.y, where->pos.z);
        }
        s.add<ev::SetHideObjectIndex>(key)
            .add<ev::SetHeroineState>(place->state)
            .add<ev::SetHeroineDirection>(place->direction);
    }

    // The monster comes in.
    s.add<ev::SetObjectPos>(kMonsterKey, 27, 0, 144)
        .add<ev::MoveEnemy>(kMonsterKey, 27, 144)
        .add<ev::SetEnemyDirection>(kMonsterKey, 1)
        .add<ev::SetHeroinePicture>(5)
        .add<ev::ChangeStageBright>(140, 140, 160, 60)
        .add<ev::Wait>(60)
        .add<ev::SetStageFlag>(kDoorFlag, 0)
        .add<ev::Wait>(30)
        .add<ev::PlaySoundA>(kMix.arrival)
        .add<ev::SetEnemyDrawFlag>(kMonsterKey, true)
        .add<ev::Wait>(30);

    // First walk, past the gap by the wall.
    s.add<ev::MoveEnemy>(kMonsterKey, 60, 60)
        .add<ev::Wait>(60)
        .add<ev::SetEnemyDirection>(kMonsterKey, 0)
        .add<ev::Wait>(20)
        .add<ev::SetEnemyDirection>(kMonsterKey, 2)
        .add<ev::Wait>(30)
        .add<ev::MoveEnemy>(kMonsterKey, 90, 20)
        .add<ev::Wait>(60)
        .add<ev::SetEnemyDirection>(kMonsterKey, 2)
        .add<ev::Wait>(20)
        .add<ev::MoveEnemy>(kMonsterKey, 25, 30)
        .add<ev::Wait>(30);
    // The wall gap is searched at the end of the first walk, so its run ends here with the catch
    // and the retry prompt.
    if (key == kGapByWall) {
        AddFoundInGap(s, screen, *this, kGapCatch, false);
        return s.take();
    }

    // Second walk, round the bed.
    AddWalkRoundBed(s, kMonsterKey);
    // The bed gap is found after the walk round the bed.
    if (key == kGapByBed) {
        AddFoundInGap(s, screen, *this, kGapCatch, true);
        return s.take();
    }

    // It leaves; she made it through the night.
    AddLeaveByTheDoor(s, kMonsterKey, kHeroineKey, 40);
    s.add<ev::SetMessage>(screen, true, kS1).add<ev::Wait>(30);
    AddFadeIntoSleep(s);
    // Game flag 0 is set to 255 before SetStage moves on to stage 3.
    s.add<ev::StopMusic>(sound::kBgmNight1)
        .add<ev::SetGameFlag>(0, 255)
        .add<ev::SetStage>(kNextMorning);
    return s.take();
}

std::vector<const char*> Stage1Night::WrittenLines() {
    // Lists 26 lines: the night's dialogue, the plain lines and every hiding prompt, including the
    // gap prompt.
    return {kN1,  kN2,  kN3,  kN4,  kN5,  kN6,  kS1, kD1, kD3, kD4, kD5,  kD7,  kD9,
            kD10, kD11, kD12, kD14, kD15, kD18, kH0, kH2, kH6, kH8, kH16, kH17, kHGap};
}

}  // namespace stories
