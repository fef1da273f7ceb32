/*
 * Plays night 4 in the wrecked room and decides whether she lives. start queues the waking scene,
 * and investigate sends each key to a description, an alarm, the creature or a hiding place. The
 * stage flags link these paths: the phone and clock choices set flags that hidingSequence reads,
 * and the second look at the creature sets the flag that makes update raise the noise every frame.
 * hidingSequence queues the whole night at once: with both alarms set, the monster is drawn away
 * and the game moves on to the next morning, unless she hid in the gap. Otherwise it walks to her
 * hiding place, and the matching entry in kFoundCases shows how she dies before the retry prompt.
 */
#include "stories/stage4_night.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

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
#include "kit/sound.h"
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "stories/shared_steps.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: night 4 ----------------------------------------------------------

constexpr const char* kQ1 = "$<FPC:2>ん……。";
constexpr const char* kQ2 = "うぅ……。";
constexpr const char* kQ3 = "な……なに、あれ……。$<N>また、へんなのがいる……。";
constexpr const char* kQ4 = "……耳が、痛い……。";
constexpr const char* kQ5 = "スマホのアラームを、セットして……と。";
constexpr const char* kQ6 = "これ……なんなんだろう。$<N>襲ってくる感じは、しないけど……。";
constexpr const char* kQ7 = "……さわらないで、おこう。";
constexpr const char* kQ8 = "……え？";
constexpr const char* kQ9 = "いっ……！　ああぁっ……！";
// After the monster has gone.
constexpr const char* kQ10 = "はぁ……はぁ……。$<N>もう……こんなの、耐えられないよ……。";

// The wrecked room.
constexpr const char* kK0 = "ボロボロのベッド。$<N>この下に、もぐりこめそう……。";
constexpr const char* kK1 = "本棚。$<N>本が、ぜんぶ床に落ちてる……。";
constexpr const char* kK2 = "タンス。$<N>引き出しが、めちゃくちゃに引き抜かれてる。";
constexpr const char* kK3 = "勉強机。$<N>この下なら、隠れられるかも……。";
constexpr const char* kK4 = "テレビ台。$<N>ひびだらけになってる。";
constexpr const char* kK5 = "テレビ。$<N>画面が、割れてる……。";
constexpr const char* kK6 = "引っ越しの段ボール箱。$<N>この中に、入れそう……。";
constexpr const char* kK7 = "テーブル。$<N>この下に、隠れられるかも……。";
constexpr const char* kK8 = "クローゼット。$<N>横に穴があいてるけど……中に入れそう。";
constexpr const char* kK9 = "お人形の体……。$<N>首が、ない……。";
constexpr const char* kK10 = "お人形の、首……。$<N>こっちを、見てる……。";
constexpr const char* kK11 = "ゴミ箱。$<N>倒れて、中身が散らばってる。";
constexpr const char* kK12 = "クッション。$<N>ずたずたに、引き裂かれてる……。";
constexpr const char* kK13 = "電気のスイッチ……。$<N>押しても、つかない……。";
constexpr const char* kK14 = "閉じたクローゼット……。$<N>いやな感じがする。近づかないほうがいい……。";
constexpr const char* kK15 = "ドア……。$<N>こわれてて、開かない……！";
constexpr const char* kK16 = "家具と壁のあいだの、すき間。$<N>ここに、入りこめそう……。";
constexpr const char* kK100 = "目覚まし時計。$<N>昼間、段ボール箱の中で見つけた時計……。";
constexpr const char* kK101 = "わたしのスマホ。$<N>……ちゃんと、電源が入ってる。";

// These are the yes-option labels for the ask prompts; kLabelStop is always the refusing option.
constexpr const char* kLabelUnder = "下に隠れる";
constexpr const char* kLabelInside = "中に隠れる";
constexpr const char* kLabelBetween = "間に隠れる";
constexpr const char* kLabelSetAlarm = "アラームをセットする";
constexpr const char* kLabelRing = "アラームを鳴らす";
constexpr const char* kLabelStop = "やめる";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\2.mls";
constexpr const char* kCreatureAnimation = "data\\images\\enemy\\4.anim";
constexpr const char* kClosetOpening = "data\\images\\object\\obj-closet-close-2b.png";
constexpr const char* kClosetOpen = "data\\images\\object\\obj-closet-close-2c.png";
constexpr const char* kDummyPicture = "data\\images\\object\\dummy.png";

// kLastMapKey sets the bounds for RoomText and isInvestigable: map keys 0 through 16, which is 17
// entries.
constexpr int kClosedClosetKey = 14;
constexpr int kGapKey = 16;
constexpr int kLastMapKey = 16;
constexpr int kClockKey = 100;
constexpr int kPhoneKey = 101;
constexpr int kHeroineKey = 500;
constexpr int kMonsterKey = 1000;
constexpr int kCreatureKey = 1001;
constexpr int kFigureKey = 2500;
// Every death passes kRetryStage to buildRetryPrompt; kNextMorning is set only on the path where
// she survives.
constexpr int kRetryStage = 13;
constexpr int kNextMorning = 14;
constexpr int kCutIn = 8;

// The noise starts at the night mix's own level, and kNoiseLoud is both its ceiling and the cap on
// the counter in NoiseVolume.
constexpr const sound::NightMix& kMix = sound::NightMixOf(4);
constexpr int kNoiseQuiet = kMix.noiseVolume;
constexpr int kNoiseLoud = 50;

// How she hides in each place of furniture.
struct HidingPose {
    int key;
    const char* label;
    int state;
    int direction;
};
// Five furniture keys are listed; the gap key 16 is not, because investigate and hidingSequence
// give it its own label and pose.
constexpr HidingPose kHidingPlaces[] = {
    {0, kLabelUnder, 6, 2}, {3, kLabelUnder, 5, 1},  {6, kLabelInside, 5, 0},
    {7, kLabelUnder, 6, 2}, {8, kLabelInside, 7, 3},
};

// A linear search that returns null for any unlisted key, so investigate can fall through to the
// other cases.
const HidingPose* FindHidingPlace(int key) {
    for (const auto& place : kHidingPlaces) {
        if (place.key == key)
            return &place;
    }
    return nullptr;
}

// Map keys index the array directly; the clock and phone keys are checked separately. Every other
// key, including the creature's, returns null.
const char* RoomText(int key) {
    static constexpr const char* texts[] = {kK0, kK1,  kK2,  kK3,  kK4,  kK5,  kK6,  kK7, kK8,
                                            kK9, kK10, kK11, kK12, kK13, kK14, kK15, kK16};
    if (key >= 0 && key <= kLastMapKey)
        return texts[key];
    if (key == kClockKey)
        return kK100;
    if (key == kPhoneKey)
        return kK101;
    return nullptr;
}

// How the monster comes for her where she is found, and what is shown.
struct FoundCase {
    int key;
    int figureKind;
    bool figureTurn;
    int x, z;
    bool emptiesPlace;  // the place she hid in is torn away first
    int beforeCut;
    int afterCut;
};
// There is one entry for each key that investigate can hide her in, the gap included, so each
// hiding place ends in a catch.
constexpr FoundCase kFoundCases[] = {
    {0, 10, false, 150, 65, true, 90, 170}, {3, 0, true, 135, 138, false, 140, 320},
    {6, 9, false, 33, 24, true, 90, 200},   {7, 0, false, 70, 86, false, 140, 320},
    {8, 4, false, 37, 57, false, 100, 200}, {16, 0, false, 70, 86, false, 140, 320},
};

// This queues only the monster's last steps toward the given place; hidingSequence has already set
// its slow speed. Each go call waits after its move, and an unknown key adds nothing, so the catch
// follows at once.
void AddApproach(Script& s, int key) {
    auto go = [&](int x, int z, int wait) {
        s.add<ev::MoveEnemy>(kMonsterKey, x, z).add<ev::Wait>(wait);
    };
    auto dir = [&](int d, int wait) {
        s.add<ev::SetEnemyDirection>(kMonsterKey, d).add<ev::Wait>(wait);
    };
    switch (key) {
        case 0:
            go(138, 90, 60);
            break;
        case 3:
            dir(0, 30);
            break;
        case 6:
            go(63, 121, 100);
            go(50, 26, 100);
            dir(2, 20);
            break;
        case 7:
            go(97, 101, 50);
            dir(1, 20);
            break;
        case 8:
            go(63, 121, 100);
            go(28, 48, 140);
            dir(2, 20);
            break;
        case 16:
            go(63, 121, 100);
            go(28, 32, 140);
            dir(2, 20);
            break;
        default:
            break;
    }
}

}  // namespace

Stage4Night::Stage4Night() : stage::Stage(kMap) {}

void Stage4Night::start(events::GameContext& screen) {
    Script s;
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {70, 0, 120};
    heroine->direction = 0;
    heroine->outfitFlag = false;
    heroine->state = 11;
    heroine->base = {23, 45};
    heroine->frameCount = 0;
    s.add<ev::AddObject>(std::move(heroine), kHeroineKey);
    // The monster is added far off and stays hidden until hidingSequence turns its drawing on at
    // the closet.
    auto monster = std::make_unique<scene::Enemy1>();
    monster->pos = {200, 0, 200};
    s.add<ev::AddObject>(std::move(monster), kMonsterKey);
    auto creature = std::make_unique<scene::AnimObject>(kCreatureAnimation);
    creature->pos = {157, 0, 146};
    creature->size = {9, 37, 9};
    creature->base = {31, 59};
    s.add<ev::AddObject>(std::move(creature), kCreatureKey);

    // The noise is barely there at first.
    SetNightVolumes(kMix);
    // The camera focus starts on her. The daytime clock music stops and the night music and noise
    // loop begin.
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetHeroinePicture>(0)
        .add<ev::StopMusic>(sound::kBgmClock)
        .add<ev::PlayMusic>(sound::kBgmNight2);
    s.add<ev::PlayMusic>(sound::kBgmNoise);
    s.add<ev::ChangeBright>(255, 255, 255, 90).add<ev::ChangeStageBright>(160, 160, 170, 90);
    // The mosaic clears in steps from 3 to 0 over 40 + 3×20 = 100 frames, while the brightness
    // fades in over 90.
    s.add<ev::SetMosaic>(3).add<ev::Wait>(40);
    for (int level = 2; level >= 0; --level)
        s.add<ev::SetMosaic>(level).add<ev::Wait>(20);
    // She wakes on the floor of the wrecked room.
    s.add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineState>(12)
        .add<ev::SetMessage>(screen, true, kQ1)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineState>(13)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineState>(1)
        .add<ev::SetObjectPos>(kHeroineKey, 80, 0, 120)
        .add<ev::SetHeroinePicture>(4)
        .add<ev::SetMessage>(screen, true, kQ2)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineDirection>(3)
        .add<ev::Wait>(15);
    // The thing in the corner.
    s.add<ev::SetFocusObjectIndex>(kCreatureKey)
        .add<ev::Wait>(60)
        .add<ev::SetHeroinePicture>(1)
        .add<ev::SetMessage>(screen, true, kQ3)
        .add<ev::Wait>(10)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::Wait>(60)
        .add<ev::SetHeroinePicture>(4)
        .add<ev::SetMessage>(screen, true, kQ4)
        .add<ev::SetHeroinePicture>(3);
    // The whole wake-up scene goes onto the queue together, so it plays before the player can
    // investigate anything.
    s.pushTo(screen.events);
}

// Example: with a quiet level of 10, counter 0 gives 10, counter 5 gives 20, and counter 20 or
// more gives 50. Taking the min of counter and kNoiseLoud first keeps 2×counter from overflowing.
int Stage4Night::NoiseVolume(int counter) {
    return std::clamp(2 * std::min(counter, kNoiseLoud) + kNoiseQuiet, kNoiseQuiet, kNoiseLoud);
}

// The base update runs first. The noise grows only while the creature flag is exactly 2, which
// only the second look sets.
void Stage4Night::update(events::GameContext& screen) {
    stage::Stage::update(screen);
    if (stageFlags[kCreatureFlag] == 2)
        raiseNoise();
}

// Once she has looked at the creature twice the noise starts over and swells.
void Stage4Night::raiseNoise() {
    // This takes a reference so that the new volume is stored in the registry entry itself and not
    // in a copy.
    assets::SoundEntry& noise = assets::sounds[sound::kBgmNoise];
    // A counter of 0 marks the first frame after the second look, so the noise loop restarts from
    // its beginning only then; later frames only change its volume.
    if (noiseCounter == 0)
        assets::PlaySoundIndex(sound::kBgmNoise, true);
    noise.volume = NoiseVolume(noiseCounter);
    kit::SetSoundVolume(noise.handle, noise.volume);
    // The guard keeps the counter from overflowing. The volume has already stopped changing long
    // before this point.
    if (noiseCounter < INT_MAX)
        ++noiseCounter;
}

// The investigable keys are the 17 map keys, the clock, the phone and the creature.
bool Stage4Night::isInvestigable(int key) {
    return (key >= 0 && key <= kLastMapKey) || key == kClockKey || key == kPhoneKey ||
           key == kCreatureKey;
}

void Stage4Night::investigate(int key, events::GameContext& screen) {
    auto ask = [&](const char* text, const char* label, EventList yes) {
        screen.events.push(AskOrStop(screen, true, text, label, kLabelStop, std::move(yes)));
    };
    auto say = [&](const char* text) {
        screen.events.push(std::make_unique<ev::SetMessage>(screen, true, text));
    };

    // The hiding sequence is built here, as an argument, before the player answers. It therefore
    // captures the alarm flags and furniture positions as they are at the moment of asking.
    if (const HidingPose* place = FindHidingPlace(key)) {
        ask(RoomText(key), place->label, hidingSequence(key, screen));
        return;
    }
    if (key == kGapKey) {
        ask(kK16, kLabelBetween, hidingSequence(key, screen));
        return;
    }
    // Once the alarm is set, the phone only describes itself. The yes branch sets the flag to 1,
    // which hidingSequence tests for.
    if (key == kPhoneKey) {
        if (stageFlags[kPhoneFlag] != 0) {
            say(kK101);
            return;
        }
        Script set;
        set.add<ev::Wait>(20)
            .add<ev::SetMessage>(screen, true, kQ5)
            .add<ev::SetStageFlag>(kPhoneFlag, 1);
        ask(kK101, kLabelSetAlarm, set.take());
        return;
    }
    // Ringing happens right now: the bell music starts and the clock starts animating. Flag 1
    // later lets hidingSequence treat the bell as set.
    if (key == kClockKey) {
        if (stageFlags[kBellFlag] != 0) {
            say(kK100);
            return;
        }
        Script ring;
        ring.add<ev::Wait>(20)
            .add<ev::PlaySoundA>(sound::kSwitchOn)
            .add<ev::Wait>(20)
            .add<ev::PlayMusic>(sound::kBgmBell)
            .add<ev::SetObjectAnimationFlag>(kClockKey, true)
            .add<ev::SetStageFlag>(kBellFlag, 1);
        ask(kK100, kLabelRing, ring.take());
        return;
    }
    // The first look sets the flag to 1. Any later look sets it to 2 and kills her, and update
    // then starts the rising noise.
    if (key == kCreatureKey) {
        Script s;
        if (stageFlags[kCreatureFlag] == 0) {
            s.add<ev::SetMessage>(screen, true, kQ6)
                .add<ev::Wait>(30)
                .add<ev::SetMessage>(screen, true, kQ7)
                .add<ev::SetStageFlag>(kCreatureFlag, 1);
        } else {
            // Looking at it again is the end of her.
            s.add<ev::SetMessage>(screen, true, kQ8)
                .add<ev::SetStageFlag>(kCreatureFlag, 2)
                .add<ev::Wait>(30)
                .add<ev::SetHeroinePicture>(1)
                .add<ev::SetHeroineState>(25)
                .add<ev::Wait>(30)
                .add<ev::SetMessage>(screen, true, kQ9)
                .add<ev::SetHeroineState>(26)
                .add<ev::BloodEffect>(0)
                .add<ev::Wait>(160);
            // The retry prompt is appended after the 160-frame wait, so it appears only once the
            // death scene has ended.
            EventList prompt;
            buildRetryPrompt(screen, prompt, kRetryStage);
            s.append(std::move(prompt));
        }
        s.pushTo(screen.events);
        return;
    }
    // The remaining map keys just show their text. A key with no text pushes nothing.
    if (const char* text = RoomText(key))
        say(text);
}

EventList Stage4Night::hidingSequence(int key, events::GameContext& screen) {
    // Both flags must be exactly 1. Having only one of the two set changes nothing except whether
    // the phone rings.
    const bool bell = stageFlags[kBellFlag] == 1;
    const bool phone = stageFlags[kPhoneFlag] == 1;
    Script s;
    auto go = [&](int x, int z, int wait) {
        s.add<ev::MoveEnemy>(kMonsterKey, x, z).add<ev::Wait>(wait);
    };
    auto dir = [&](int d, int wait) {
        s.add<ev::SetEnemyDirection>(kMonsterKey, d).add<ev::Wait>(wait);
    };

    // The stage fades to black first, so she can move into her hiding pose without being seen.
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::SetFocusObjectIndex>(kMonsterKey)
        .add<ev::SetStageBaseAdjustSpeed>(100);

    // She takes her place.
    if (key == kGapKey) {
        s.add<ev::SetHeroineState>(3)
            .add<ev::SetObjectPos>(kHeroineKey, 0, 0, 25)
            .add<ev::SetHeroineDirection>(3);
    } else if (const HidingPose* place = FindHidingPlace(key)) {
        // She is placed on the furniture's own position. If no object with that key exists, she
        // keeps her current position but is still marked hidden.
        if (const scene::Object* where = findObject(key)) {
            s.add<ev::SetObjectPos>(kHeroineKey, where->pos.x, where->pos.y, where->pos.z);
        }
        s.add<ev::SetHideObjectIndex>(key)
            .add<ev::SetHeroineState>(place->state)
            .add<ev::SetHeroineDirection>(place->direction);
    }

    // The monster comes out of the closed closet.
    s.add<ev::SetObjectPos>(kMonsterKey, 73, 0, 154)
        .add<ev::MoveEnemy>(kMonsterKey, 73, 154)
        .add<ev::SetEnemyDirection>(kMonsterKey, 1)
        .add<ev::SetHeroinePicture>(5)
        .add<ev::ChangeStageBright>(160, 160, 170, 60)
        .add<ev::Wait>(80)
        .add<ev::SetFocusObjectIndex>(kMonsterKey)
        .add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::Wait>(90)
        .add<ev::ChangeObjectImage>(kClosedClosetKey, kClosetOpening)
        .add<ev::Wait>(3)
        .add<ev::PlaySoundA>(kMix.arrival)
        .add<ev::ChangeObjectImage>(kClosedClosetKey, kClosetOpen)
        .add<ev::SetEnemyDrawFlag>(kMonsterKey, true)
        .add<ev::Wait>(60);
    // The monster's fixed path from the closet to the creature. It is the same for every hiding
    // place.
    go(61, 102, 50);
    go(133, 142, 30);

    // It stops by the creature; the phone rings if she set it.
    if (phone)
        s.add<ev::PlayMusic>(sound::kBgmPhone);
    s.add<ev::Wait>(40);
    dir(3, 30);
    s.add<ev::SetObjectAnimationFlag>(kCreatureKey, false)
        .add<ev::Wait>(70)
        .add<ev::SetObjectAnimationFlag>(kCreatureKey, true)
        .add<ev::Wait>(60);

    // Only with both alarms set does the monster follow the ringing instead of searching for her.
    if (bell && phone) {
        // It goes after the ringing.
        go(60, 110, 60);
        dir(0, 20);
        dir(2, 30);
        go(65, 41, 60);
        go(130, 26, 60);
        go(91, 36, 60);
        go(46, 36, 60);
        // Hiding in the gap kills her even with both alarms set. The figure is placed at that spot
        // and the retry prompt follows.
        if (key == kGapKey) {
            s.add<ev::EffectToFatality>(kCutIn)
                .add<ev::AddFatalityObject>(kFigureKey, 0, false)
                .add<ev::SetObjectPos>(kFigureKey, 87, 0, 61)
                .add<ev::SetFocusObjectIndex>(kFigureKey)
                .add<ev::SetHeroineState>(0)
                .add<ev::SetEnemyDrawFlag>(kMonsterKey, false)
                .add<ev::PlayMusic>(sound::kBgmHeartbeat)
                .add<ev::ChangeStageBright>(250, 130, 130, 40)
                .add<ev::ChangeBright>(255, 255, 255, 40)
                .add<ev::Wait>(200)
                .add<ev::PlaySoundA>(sound::kSlash)
                .add<ev::BloodEffect>(0)
                .add<ev::Wait>(320);
            EventList prompt;
            buildRetryPrompt(screen, prompt, kRetryStage);
            s.append(std::move(prompt));
            // The early return keeps the survival steps from being appended after this death.
            return s.take();
        }
        // It gives up and leaves.
        s.add<ev::Wait>(20);
        // The monster searches the room, looking in turn toward directions 1, 2 and 3, then walks
        // back to the closet door and disappears.
        go(75, 109, 80);
        dir(1, 20);
        dir(2, 20);
        dir(3, 50);
        go(138, 109, 70);
        go(116, 141, 50);
        go(43, 109, 60);
        dir(1, 20);
        dir(2, 20);
        dir(3, 40);
        go(73, 154, 40);
        dir(0, 10);
        s.add<ev::SetEnemyDrawFlag>(kMonsterKey, false)
            .add<ev::Wait>(40)
            .add<ev::SetStageBaseAdjustSpeed>(5)
            .add<ev::SetFocusObjectIndex>(kHeroineKey)
            .add<ev::Wait>(70)
            .add<ev::SetMessage>(screen, true, kQ10)
            .add<ev::Wait>(30);
        // After she falls asleep, all four night loops are stopped so that none of them plays on
        // into the morning. Game flag 3 is set before the stage changes.
        AddFadeIntoSleep(s);
        s.add<ev::StopMusic>(sound::kBgmNight2)
            .add<ev::StopMusic>(sound::kBgmNoise)
            .add<ev::StopMusic>(sound::kBgmBell)
            .add<ev::StopMusic>(sound::kBgmPhone)
            .add<ev::SetGameFlag>(3, 1)
            .add<ev::SetStage>(kNextMorning);
        return s.take();
    }

    // Nothing draws it away: it goes slowly for her.
    s.add<ev::SetEnemySpeed>(kMonsterKey, 1);
    // This is the path without both alarms: the slow approach, then the catch for this place.
    AddApproach(s, key);
    // The loop has no break, so the last match wins. The keys in the table are unique, so this is
    // simply that key's case.
    const FoundCase* found = nullptr;
    for (const auto& c : kFoundCases) {
        if (c.key == key)
            found = &c;
    }
    // For the six keys that investigate passes in, a case is always found. Any other key ends
    // after the approach, with no catch.
    if (found == nullptr)
        return s.take();
    s.add<ev::Wait>(20)
        .add<ev::EffectToFatality>(kCutIn)
        .add<ev::SetHeroineState>(0)
        .add<ev::SetEnemyDrawFlag>(kMonsterKey, false)
        .add<ev::PlayMusic>(sound::kBgmHeartbeat);
    // For places marked this way, the furniture's picture is swapped for the dummy picture before
    // the figure appears.
    if (found->emptiesPlace)
        s.add<ev::ChangeObjectImage>(key, kDummyPicture);
    // The table's beforeCut wait comes on top of the fixed 60-frame wait. For key 0, for example,
    // the slash comes 60 + 90 = 150 frames after the brightness change, and the prompt follows 170
    // frames later.
    s.add<ev::AddFatalityObject>(kFigureKey, found->figureKind, found->figureTurn)
        .add<ev::SetObjectPos>(kFigureKey, found->x, 0, found->z)
        .add<ev::SetFocusObjectIndex>(kFigureKey)
        .add<ev::ChangeStageBright>(250, 130, 130, 60)
        .add<ev::ChangeBright>(255, 255, 255, 60)
        .add<ev::Wait>(60)
        .add<ev::Wait>(found->beforeCut)
        .add<ev::PlaySoundA>(sound::kSlash)
        .add<ev::BloodEffect>(0)
        .add<ev::Wait>(found->afterCut);
    EventList prompt;
    buildRetryPrompt(screen, prompt, kRetryStage);
    s.append(std::move(prompt));
    return s.take();
}

// Returns all dialogue and room texts, excluding the option labels.
std::vector<const char*> Stage4Night::WrittenLines() {
    return {kQ1, kQ2, kQ3, kQ4, kQ5, kQ6,  kQ7,  kQ8,  kQ9,  kQ10, kK0,  kK1,  kK2,   kK3,  kK4,
            kK5, kK6, kK7, kK8, kK9, kK10, kK11, kK12, kK13, kK14, kK15, kK16, kK100, kK101};
}

}  // namespace stories
