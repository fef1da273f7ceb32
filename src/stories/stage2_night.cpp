/*
 * Night 2. `start` places the heroine, the monster, two invisible gap targets and an animated foul
 * thing, then queues her waking and the door starting to rattle. `update` drives the rattle and
 * drifts the gas clouds, and `draw` lays the gas over the room unless the pot is switched on.
 * `investigate` offers hiding for six pieces of furniture and two gaps, and also handles the pot
 * switch, three looks at the foul thing and plain texts. `hidingSequence` builds the whole search.
 * With the pot off, the monster walks straight to her and she dies, either in stage
 * `kFatalityStage` or in the room. With it on, it searches the long way, catching her only in a
 * gap; otherwise she survives into stage `kNextMorning`.
 */
#include "stories/stage2_night.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/frame.h"
#include "events/character_events.h"
#include "events/effects.h"
#include "events/game_context.h"
#include "events/message_events.h"
#include "events/object_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "stories/door_rattle.h"
#include "stories/shared_steps.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: night 2 ----------------------------------------------------------

constexpr const char* kN1 = "$<FPC:2>う……ん……。";
constexpr const char* kN2 = "また……昨日と、同じ……。";
constexpr const char* kN3 = "……？";
constexpr const char* kN4 = "なに……あれ……？";
constexpr const char* kN5 = "うっ……ひどい、におい……。";
constexpr const char* kN6 = "ひっ……！";
constexpr const char* kN7 = "また……来た……。";
constexpr const char* kN8 = "早く……早く、隠れなきゃ……！";
// After the monster has left.
constexpr const char* kS1 = "……もう、いや……。$<N>こんなの、耐えられないよ……。";

// Looking at the foul thing.
constexpr const char* kG0 = "なに、これ……？　気持ち悪い……。$<N>それに、すごく、くさい……。";
constexpr const char* kG1 = "なにか……出してる、みたい……。";
constexpr const char* kG2 = "じっとしてる……。でも、なにか……おかしい……。";
constexpr const char* kG3 = "う……気持ち、悪い……。";
constexpr const char* kG4 = "頭が……いたい……。";

// The aroma pot she brought to bed.
constexpr const char* kP100 =
    "お母さんが買ってくれた、アロマポット。$<N>スイッチが、切れてるみたい……。";
constexpr const char* kA1 = "これで、このにおいが消えてくれれば……。";
constexpr const char* kA2 = "アロマポットが、ぼんやりと光ってる。";

// Things that offer no hiding place.
constexpr const char* kD1 = "ドアの向こうに、また何かいる……。$<N>早く、隠れなきゃ……！";
constexpr const char* kD3 = "本棚。$<N>ここには、隠れられそうにない。";
constexpr const char* kD4 = "タンス。$<N>引き出しが小さくて、入れない。";
constexpr const char* kD5 = "お人形……。$<N>今夜は、なんだか目をそらしたくなる。";
constexpr const char* kD7 = "クッション。$<N>これじゃ、体を隠せない。";
constexpr const char* kD9 = "テレビ台。$<N>すき間がせますぎて、入れない。";
constexpr const char* kD10 = "テレビ。$<N>スイッチを入れても、なにも映らない……。";
constexpr const char* kD11 = "ゴミ箱。$<N>こんなところには、入れない。";
constexpr const char* kD12 = "ノートパソコン。$<N>今は、それどころじゃない。";
constexpr const char* kD14 = "電気のスイッチ……。$<N>やっぱり、電気がつかない……！";
constexpr const char* kD15 = "学校のカバン。$<N>……こんなの、なんの役にも立たない。";
constexpr const char* kD18 = "スマホ……。$<N>だめ、今夜も電池が切れてる……。";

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
constexpr const char* kLabelSwitchOn = "スイッチを入れる";
constexpr const char* kLabelLeave = "やめておく";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\1.mls";
constexpr const char* kGasAnimation = "data\\images\\common\\gus.anim";
constexpr const char* kFoulThingAnimation = "data\\images\\enemy\\2.anim";
constexpr const char* kDummyPicture = "data\\images\\object\\dummy.png";
constexpr const char* kPotOnPicture = "data\\images\\object\\obj-aroma-on.png";

constexpr int kHeroineKey = 500;
constexpr int kMonsterKey = 1000;
constexpr int kFigureKey = 2500;
constexpr int kDoorKey = 1;
constexpr int kBoxKey = 0;
constexpr int kBedKey = 17;
constexpr int kWallClockKey = 13;
constexpr int kLastMapKey = 18;
constexpr int kGapByWall = 1500;
constexpr int kGapByBed = 2000;
constexpr int kRetryStage = 5;
constexpr int kFatalityStage = 6;
constexpr int kNextMorning = 7;
constexpr int kCutIn = 7;
constexpr const sound::NightMix& kMix = sound::NightMixOf(2);

// How she hides in each piece of furniture.
struct HidingPose {
    int key;
    const char* prompt;
    int state;
    int direction;
};
// One row for each furniture hiding place. `state` and `direction` are applied to the heroine when
// she hides there, and `prompt` is shown when she asks to hide.
constexpr HidingPose kHidingPlaces[] = {
    {0, kH0, 5, 0}, {2, kH2, 5, 1},   {6, kH6, 6, 2},
    {8, kH8, 7, 1}, {16, kH16, 7, 3}, {17, kH17, 6, 2},
};

const HidingPose* FindHidingPlace(int key) {
    for (const auto& place : kHidingPlaces) {
        if (place.key == key)
            return &place;
    }
    return nullptr;
}

bool IsGap(int key) {
    return key == kGapByWall || key == kGapByBed;
}

// Text for map keys that offer neither a hiding place nor their own case. The door, key 1, is
// included here. Every other key returns null and gives no message.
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

// Where the slowed monster goes to find her, once it follows the smell.
struct Approach {
    int key;
    struct Leg {
        int x, z, wait;
    } legs[3];
    int legCount;
    int finalDirection;  // -1: it stays as it arrived
};
// Example, key 17: it walks to (70,105) and waits 30, then to (143,133) and waits 110, then to
// (143,93) and waits 60. Its `finalDirection` of −1 leaves it facing as it arrived.
constexpr Approach kApproaches[] = {
    {0, {{25, 38, 120}}, 1, 1},
    {2, {{70, 105, 30}, {134, 133, 120}}, 2, 0},
    {6, {{70, 105, 30}, {115, 133, 120}}, 2, 1},
    {8, {{68, 150, 100}}, 1, 0},
    {16, {{23, 48, 120}}, 1, 2},
    {17, {{70, 105, 30}, {143, 133, 110}, {143, 93, 60}}, 3, -1},
    {kGapByWall, {{23, 32, 120}}, 1, 2},
    {kGapByBed, {{70, 105, 30}, {149, 137, 130}}, 2, 0},
};

// The figure that takes her where she hid, and how long the scene holds
// before (`before`) and after (`after`) the blow.
struct RoomFatality {
    int key;
    int kind;
    bool turn;
    int x, z;
    int before, after;
};
// There is one row for each of the eight hiding keys: the six furniture pieces and both gaps.
// Example, key 8: figure kind 0, turned, placed at (77,146). The scene holds 60 + 140 before the
// slash and 320 after it.
constexpr RoomFatality kRoomFatalities[] = {
    {kBoxKey, 2, false, 27, 18, 90, 200},     {2, 0, true, 148, 130, 140, 320},
    {kGapByBed, 0, true, 148, 130, 140, 320}, {6, 0, false, 140, 135, 140, 320},
    {8, 0, true, 77, 146, 140, 320},          {16, 4, false, 22, 43, 100, 200},
    {kBedKey, 3, false, 142, 60, 90, 170},    {kGapByWall, 0, false, 87, 61, 140, 320},
};

// Linear search returning the first row whose `key` matches, or null. Both route and fatality
// lookups use it.
template <typename T, std::size_t N>
const T* FindByKey(const T (&table)[N], int key) {
    for (const T& row : table) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// An invisible box of 5 by `height` by 5 standing on the floor. It exists only so that the gaps
// between furniture have a key the player can investigate.
std::unique_ptr<scene::ImageObject> MakeGap(int x, int z, int height) {
    auto gap = std::make_unique<scene::ImageObject>(kDummyPicture);
    gap->pos = {x, 0, z};
    gap->size = {5, height, 5};
    return gap;
}

// Bundles the cut-in, the figure and monster keys and the retry stage for `AddFoundInGap`, which
// both gap catches share.
constexpr GapCatch kGapCatch{kCutIn, kFigureKey, kMonsterKey, kRetryStage};

}  // namespace

// Seeds eleven clouds at offsets −500 to 500 in steps of 100. Each gets a random extra x, height
// and start time, so the gas does not move in lockstep.
Stage2Night::Stage2Night() : stage::Stage(kMap), gasAnimation(kGasAnimation) {
    for (int offset = -500; offset <= 500; offset += 100) {
        GasCloud cloud{};
        cloud.x = offset + kit::Random(50);
        cloud.y = kit::Random(100);
        cloud.time = kit::Random(40);
        gasClouds.push_back(cloud);
    }
}

void Stage2Night::start(events::GameContext& screen) {
    Script s;
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {50, 0, 90};
    heroine->direction = 0;
    heroine->outfitFlag = false;
    heroine->state = 11;
    heroine->frameCount = 0;
    heroine->base = {23, 45};
    s.add<ev::AddObject>(std::move(heroine), kHeroineKey);
    auto monster = std::make_unique<scene::Enemy1>();
    monster->pos = {200, 0, 200};
    s.add<ev::AddObject>(std::move(monster), kMonsterKey);
    s.add<ev::AddObject>(MakeGap(3, 28, 15), kGapByWall);
    s.add<ev::AddObject>(MakeGap(152, 155, 13), kGapByBed);
    auto thing = std::make_unique<scene::AnimObject>(kFoulThingAnimation);
    thing->pos = {44, 0, 125};
    thing->size = {12, 26, 12};
    thing->base = {30, 48};
    s.add<ev::AddObject>(std::move(thing), kFoulThingKey);

    SetNightVolumes(kMix);
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetHeroinePicture>(0)
        .add<ev::StopMusic>(sound::kBgmClock)
        .add<ev::PlayMusic>(sound::kBgmNight1);
    s.add<ev::ChangeBright>(255, 255, 255, 90).add<ev::ChangeStageBright>(140, 100, 140, 90);
    s.add<ev::SetMosaic>(3).add<ev::Wait>(40);
    for (int level = 2; level >= 0; --level)
        s.add<ev::SetMosaic>(level).add<ev::Wait>(20);
    // She wakes up in the dark again.
    s.add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineState>(12)
        .add<ev::SetMessage>(screen, true, kN1)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineState>(13)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineState>(1)
        .add<ev::SetObjectPos>(kHeroineKey, 60, 0, 90)
        .add<ev::SetMessage>(screen, true, kN2)
        .add<ev::Wait>(20);
    // Something stands in the room, and it stinks.
    s.add<ev::SetMessage>(screen, true, kN3)
        .add<ev::SetFocusObjectIndex>(kFoulThingKey)
        .add<ev::Wait>(30)
        .add<ev::SetMessage>(screen, true, kN4)
        .add<ev::Wait>(40)
        .add<ev::SetMessage>(screen, true, kN5)
        .add<ev::Wait>(40);
    // The door starts rattling.
    s.add<ev::SetStageFlag>(kDoorFlag, 255)
        .add<ev::Wait>(10)
        .add<ev::SetHeroinePicture>(4)
        .add<ev::SetMessage>(screen, true, kN6)
        .add<ev::SetFocusObjectIndex>(kDoorKey)
        .add<ev::Wait>(40)
        .add<ev::SetMessage>(screen, true, kN7)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::Wait>(30)
        .add<ev::SetMessage>(screen, true, kN8)
        .add<ev::SetHeroinePicture>(3);
    s.pushTo(screen.events);
}

void Stage2Night::update(events::GameContext& screen) {
    stage::Stage::update(screen);
    // The door rattles through the `tick` and `pause` members, driven by the door flag that
    // `start` sets to 255 and `hidingSequence` clears.
    RattleDoor(*this, tick, pause);
    // The gas drifts left and thins out past the room's far side.
    for (GasCloud& cloud : gasClouds) {
        // Each update a cloud moves 2 left. A cloud spawned near x = 500 passes −300 after about
        // 400 updates and is then erased.
        cloud.x -= 2;
        cloud.time += 1;
    }
    std::erase_if(gasClouds, [](const GasCloud& cloud) { return cloud.x < -300; });
    // Each time the countdown reaches zero, one new cloud appears past the right side, and the
    // countdown is reset to 50.
    if (--spawnTimer == 0) {
        GasCloud cloud{};
        cloud.x = 500 + kit::Random(50);
        cloud.y = kit::Random(400);
        cloud.time = kit::Random(80);
        gasClouds.push_back(cloud);
        spawnTimer = 50;
    }
}

void Stage2Night::draw(events::GameContext& screen, bool explore, bool debug) {
    stage::Stage::draw(screen, explore, debug);
    // Once the pot is on, no gas is drawn at all, though the clouds keep moving in `update`.
    if (stageFlags[kPotOnFlag] != 0)
        return;
    // Drawn at the screen's brightness rather than the dim room's, so the
    // haze stays visible in the dark.
    app::PushDrawBlendMode(kit::kBlendAlpha, kGasAlpha);
    for (const GasCloud& cloud : gasClouds) {
        const assets::AnimationFrame* frame =
            gasAnimation.frameAt(static_cast<std::uint32_t>(cloud.time));
        // A null frame stops drawing the rest of the list for this frame.
        if (frame == nullptr)
            break;
        // Positions are relative to the stage base. Height is subtracted, so larger `y` draws
        // higher on screen.
        assets::DrawImageScaled(*frame, baseX + cloud.x, baseY - cloud.y, 2.0f);
    }
    app::PopDrawBlendMode();
}

// Accepts the pot, the foul thing and both gaps, plus every map key 0 to 18 except the wall clock.
bool Stage2Night::isInvestigable(int key) {
    if (key == kPotKey || key == kFoulThingKey || IsGap(key))
        return true;
    return key >= 0 && key <= kLastMapKey && key != kWallClockKey;
}

void Stage2Night::investigate(int key, events::GameContext& screen) {
    // Hiding places are checked first, so furniture that offers one never reaches `PlainText`.
    // Both gaps share the `kHGap` prompt. `hidingSequence` is built before she answers, so it uses
    // the pot state at the moment of asking.
    const HidingPose* place = FindHidingPlace(key);
    if (place != nullptr || IsGap(key)) {
        screen.events.push(AskOrStop(screen, true, place != nullptr ? place->prompt : kHGap,
                                     kLabelHide, kLabelStop, hidingSequence(key, screen)));
        return;
    }

    Script s;
    if (key == kPotKey) {
        // Once the pot is on, it only gives `kA2`. Switching it on sets the flag and brightens the
        // stage to 160,140,160, the same level `hidingSequence` uses when the pot is on.
        if (stageFlags[kPotOnFlag] != 0) {
            s.add<ev::SetMessage>(screen, true, kA2);
        } else {
            Script on;
            on.add<ev::SetMessage>(screen, true, kA1)
                .add<ev::Wait>(20)
                .add<ev::PlaySoundA>(sound::kSwitchOn)
                .add<ev::ChangeObjectImage>(kPotKey, kPotOnPicture)
                .add<ev::SetStageFlag>(kPotOnFlag, 1)
                .add<ev::ChangeStageBright>(160, 140, 160, 60)
                .add<ev::Wait>(10);
            std::vector<EventList> branches;
            branches.push_back(on.take());
            branches.emplace_back();
            s.add(std::make_unique<ev::SetSelection>(
                screen, true, std::vector<std::string>{kLabelSwitchOn, kLabelLeave},
                std::move(branches), kP100));
        }
    } else if (key == kFoulThingKey) {
        // Each look advances the flag one step: the first sets 1, the second 2. The third and any
        // later look makes her collapse and ends with the retry prompt to `kRetryStage`.
        const int looks = stageFlags[kLooksFlag];
        if (looks == 0) {
            s.add<ev::SetMessage>(screen, true, kG0).add<ev::SetStageFlag>(kLooksFlag, 1);
        } else if (looks == 1) {
            s.add<ev::SetMessage>(screen, true, kG1).add<ev::SetStageFlag>(kLooksFlag, 2);
        } else {
            // The third look is too close: the gas overcomes her.
            s.add<ev::SetMessage>(screen, true, kG2)
                .add<ev::Wait>(30)
                .add<ev::SetHeroineState>(20)
                .add<ev::SetObjectBase>(kHeroineKey, 38, 58)
                .add<ev::Wait>(60)
                .add<ev::SetMessage>(screen, true, kG3)
                .add<ev::SetHeroineState>(21)
                .add<ev::Wait>(60)
                .add<ev::SetMessage>(screen, true, kG4)
                .add<ev::Wait>(20)
                .add<ev::BloodEffect>(0)
                .add<ev::Wait>(60);
            AppendRetryPrompt(s, screen, *this, kRetryStage);
        }
    } else if (const char* text = PlainText(key)) {
        s.add<ev::SetMessage>(screen, true, text);
    }
    s.pushTo(screen.events);
}

EventList Stage2Night::hidingSequence(int key, events::GameContext& screen) {
    // Both values are read when the sequence is built. `potInRoom` only tells whether the pot
    // object exists, whether or not it is switched on.
    const bool potOn = stageFlags[kPotOnFlag] != 0;
    const bool potInRoom = findObject(kPotKey) != nullptr;
    Script s;
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::SetFocusObjectIndex>(kMonsterKey)
        .add<ev::SetStageBaseAdjustSpeed>(100);

    // She takes her place.
    if (key == kGapByWall) {
        s.add<ev::SetHeroineState>(3)
            .add<ev::SetObjectPos>(kHeroineKey, 0, 0, 25)
            .add<ev::SetHeroineDirection>(3);
    } else if (key == kGapByBed) {
        s.add<ev::SetHeroineState>(3)
            .add<ev::SetObjectPos>(kHeroineKey, 147, 0, 159)
            .add<ev::SetHeroineDirection>(1);
    } else if (const HidingPose* place = FindHidingPlace(key)) {
        if (const scene::Object* where = findObject(key)) {
            s.add<ev::SetObjectPos>(kHeroineKey, where->pos.x, where->pos.y, where->pos.z);
        }
        s.add<ev::SetHideObjectIndex>(key)
            .add<ev::SetHeroineState>(place->state)
            .add<ev::SetHeroineDirection>(place->direction);
    }

    // The monster comes in and stops by the foul thing, which falls still.
    s.add<ev::SetObjectPos>(kMonsterKey, 27, 0, 144)
        .add<ev::MoveEnemy>(kMonsterKey, 27, 144)
        .add<ev::SetEnemyDirection>(kMonsterKey, 1)
        .add<ev::SetHeroinePicture>(5);
    if (potOn) {
        s.add<ev::ChangeStageBright>(160, 140, 160, 60);
    } else {
        s.add<ev::ChangeStageBright>(140, 100, 140, 60);
    }
    // Clearing the door flag stops the rattle before the arrival sound plays and the monster
    // becomes visible.
    s.add<ev::Wait>(60)
        .add<ev::SetStageFlag>(kDoorFlag, 0)
        .add<ev::Wait>(30)
        .add<ev::PlaySoundA>(kMix.arrival)
        .add<ev::SetEnemyDrawFlag>(kMonsterKey, true)
        .add<ev::Wait>(30);
    s.add<ev::MoveEnemy>(kMonsterKey, 18, 123)
        .add<ev::Wait>(20)
        .add<ev::MoveEnemy>(kMonsterKey, 52, 98)
        .add<ev::Wait>(50)
        .add<ev::SetEnemyDirection>(kMonsterKey, 0)
        .add<ev::Wait>(30)
        .add<ev::SetObjectAnimationFlag>(kFoulThingKey, false)
        .add<ev::Wait>(70)
        .add<ev::SetObjectAnimationFlag>(kFoulThingKey, true);

    if (!potOn) {
        // Without the pot's scent it follows the smell on her, slowly and
        // straight to where she hides.
        s.add<ev::SetEnemySpeed>(kMonsterKey, 1);
        // A key with no route row skips the walk, but the cut-in still follows.
        if (const Approach* approach = FindByKey(kApproaches, key)) {
            for (int n = 0; n < approach->legCount; ++n) {
                const auto& leg = approach->legs[n];
                s.add<ev::MoveEnemy>(kMonsterKey, leg.x, leg.z).add<ev::Wait>(leg.wait);
            }
            if (approach->finalDirection >= 0) {
                s.add<ev::SetEnemyDirection>(kMonsterKey, approach->finalDirection);
            }
        }
        s.add<ev::Wait>(20).add<ev::EffectToFatality>(kCutIn);
        // Only the desk, the table, closet 8 and the two gaps lead to the separate fatality stage,
        // and only when the pot object is present in the room. The box, closet 16 and the bed
        // always use the scene played in the room below.
        const bool awayFromRoom = key == 2 || key == 6 || key == 8 || IsGap(key);
        if (awayFromRoom && potInRoom) {
            s.add<ev::SetStage>(kFatalityStage);
            return s.take();
        }
        s.add<ev::SetHeroineState>(0)
            .add<ev::SetEnemyDrawFlag>(kMonsterKey, false)
            .add<ev::PlayMusic>(sound::kBgmHeartbeat);
        const RoomFatality* fatality = FindByKey(kRoomFatalities, key);
        // Every key that `investigate` can pass has a row. For any other key the sequence ends
        // after the heartbeat starts, with no retry prompt.
        if (fatality == nullptr)
            return s.take();
        // The box and the bed have their pictures swapped for the blank dummy image before the
        // figure is added at the row's position.
        if (key == kBoxKey || key == kBedKey)
            s.add<ev::ChangeObjectImage>(key, kDummyPicture);
        s.add<ev::AddFatalityObject>(kFigureKey, fatality->kind, fatality->turn)
            .add<ev::SetObjectPos>(kFigureKey, fatality->x, 0, fatality->z);
        s.add<ev::SetFocusObjectIndex>(kFigureKey)
            .add<ev::ChangeStageBright>(250, 130, 130, 60)
            .add<ev::ChangeBright>(255, 255, 255, 60)
            .add<ev::Wait>(60)
            .add<ev::Wait>(fatality->before)
            .add<ev::PlaySoundA>(sound::kSlash)
            .add<ev::BloodEffect>(0)
            .add<ev::Wait>(fatality->after);
        AppendRetryPrompt(s, screen, *this, kRetryStage);
        return s.take();
    }

    // With the room smelling of the pot, it searches the long way round.
    s.add<ev::Wait>(60)
        .add<ev::MoveEnemy>(kMonsterKey, 60, 60)
        .add<ev::Wait>(60)
        .add<ev::SetEnemyDirection>(kMonsterKey, 0)
        .add<ev::Wait>(20)
        .add<ev::SetEnemyDirection>(kMonsterKey, 2)
        .add<ev::Wait>(30)
        .add<ev::MoveEnemy>(kMonsterKey, 90, 20)
        .add<ev::Wait>(60)
        .add<ev::MoveEnemy>(kMonsterKey, 145, 20)
        .add<ev::Wait>(60)
        .add<ev::MoveEnemy>(kMonsterKey, 90, 20)
        .add<ev::Wait>(60)
        .add<ev::MoveEnemy>(kMonsterKey, 60, 30)
        .add<ev::Wait>(40)
        .add<ev::SetEnemyDirection>(kMonsterKey, 2)
        .add<ev::Wait>(20)
        .add<ev::MoveEnemy>(kMonsterKey, 25, 30)
        .add<ev::Wait>(30);
    // The gap by the wall is checked before the walk round the bed, and the gap by the bed after
    // it. Every other hiding place survives the search.
    if (key == kGapByWall) {
        AddFoundInGap(s, screen, *this, kGapCatch, false);
        return s.take();
    }

    // Round the bed.
    AddWalkRoundBed(s, kMonsterKey);
    if (key == kGapByBed) {
        AddFoundInGap(s, screen, *this, kGapCatch, true);
        return s.take();
    }

    // It leaves; she lived through the second night.
    AddLeaveByTheDoor(s, kMonsterKey, kHeroineKey, 90);
    s.add<ev::SetMessage>(screen, true, kS1).add<ev::Wait>(30);
    AddFadeIntoSleep(s);
    s.add<ev::StopMusic>(sound::kBgmNight1)
        .add<ev::SetGameFlag>(1, 1)
        .add<ev::SetStage>(kNextMorning);
    return s.take();
}

// Lists every message and prompt constant, 36 in all. The choice labels are left out.
std::vector<const char*> Stage2Night::WrittenLines() {
    return {kN1,  kN2,  kN3,   kN4,  kN5,  kN6, kN7, kN8, kS1, kG0,  kG1,  kG2,
            kG3,  kG4,  kP100, kA1,  kA2,  kD1, kD3, kD4, kD5, kD7,  kD9,  kD10,
            kD11, kD12, kD14,  kD15, kD18, kH0, kH2, kH6, kH8, kH16, kH17, kHGap};
}

}  // namespace stories
