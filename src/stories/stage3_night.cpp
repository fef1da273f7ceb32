/*
 * Runs night three. start places the tray at once, then scripts the heroine waking in a wrecked
 * room. investigate sends a click to a plain message, a hide-or-stop choice, or the closed-closet
 * death. Choosing to hide builds the whole search in advance in hidingSequence. The monster walks
 * one fixed route and wrecks places in order, and the script is cut off with AddFound where the
 * route reaches her place. The breakfast stage flag, read when she clicks, decides whether the
 * monster eats the tray and leaves partway. Search is a small builder that writes monster steps
 * into the caller's Script.
 */
#include "stories/stage3_night.h"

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
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "stories/shared_steps.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: night 3 ----------------------------------------------------------

constexpr const char* kN1 = "$<FPC:2>ん……。ここ、は……。";
constexpr const char* kN2 = "えっ……！？　なに、これ……！？";
constexpr const char* kN3 = "わたしの、部屋……？$<N>また……夜の部屋に、戻ってきちゃったの……？";
constexpr const char* kN4 = "どうして……どうして、こんなにめちゃくちゃなの……？";
constexpr const char* kN5 = "こわい……。早く、隠れなきゃ……！";
constexpr const char* kN6 = "……？　中で、何か動いたような……。";
// After the thing has gone back.
constexpr const char* kN7 = "今の……なんだったの……？$<N>……隠れてて、よかった……。";

// Hiding places (the prompt of each).
constexpr const char* kK0 =
    "ベッド……シーツが、ずたずたに裂けてる。$<N>この下なら、隠れられるかも……。";
constexpr const char* kK3 = "勉強机。$<N>この下に、もぐりこめそう……。";
constexpr const char* kK6 = "段ボール箱。$<N>この中なら、隠れられるかも……。";
constexpr const char* kK7 = "テーブル。$<N>この下なら、隠れられるかもしれない……。";
constexpr const char* kK8 = "クローゼット……横に、大きな穴があいてる。$<N>でも、中には入れそう……。";
constexpr const char* kK16 = "家具と壁のあいだの、せまいすき間。$<N>ここなら、隠れられるかも……。";

// Things that offer no hiding place.
constexpr const char* kK1 = "本棚。$<N>本が、ぜんぶ床に落ちてる……。";
constexpr const char* kK2 = "タンス。$<N>引き出しが、むりやり引き抜かれてる……。";
constexpr const char* kK4 = "テレビ台。$<N>大きな爪あとが、いくつも残ってる……。";
constexpr const char* kK5 = "テレビ。$<N>画面が、粉々に割れてる……。";
constexpr const char* kK9 = "お人形の、体……。$<N>首から上が、ない……。";
constexpr const char* kK10 = "お人形の、首……。$<N>……こっちを、見てる……。";
constexpr const char* kK11 = "ゴミ箱。$<N>中身が、床じゅうに散らばってる。";
constexpr const char* kK12 = "クッション。$<N>中の綿が、引きずり出されてる……。";
constexpr const char* kK13 = "電気のスイッチ……。$<N>何度押しても、明かりがつかない……。";
constexpr const char* kK15 = "ドア……。$<N>こわれてて、びくともしない……！";
constexpr const char* kK100 = "お皿に、赤黒い何かがのってる……。$<N>……これ、なに……？";

constexpr const char* kLabelStop = "やめる";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\2.mls";
constexpr const char* kObjectFolder = "data\\images\\object\\";
constexpr const char* kTrayPicture = "data\\images\\object\\obj-dish-night.png";
constexpr const char* kDummyPicture = "data\\images\\object\\dummy.png";
constexpr const char* kClosetAjar = "data\\images\\object\\obj-closet-close-2b.png";
constexpr const char* kClosetOpen = "data\\images\\object\\obj-closet-close-2c.png";

constexpr int kHeroineKey = 500;
// Key of the monster for every Search step and enemy event; the heroine key is the one focused at
// start and moved when she hides.
constexpr int kMonsterKey = 1000;
constexpr int kFigureKey = 2500;
constexpr int kBedKey = 0;
constexpr int kBookshelfKey = 1;
constexpr int kChestKey = 2;
constexpr int kDeskKey = 3;
constexpr int kTvStandKey = 4;
constexpr int kTelevisionKey = 5;
constexpr int kBoxKey = 6;
constexpr int kTableKey = 7;
constexpr int kClosetKey = 8;
constexpr int kDollBodyKey = 9;
// Key 14 is neither a hiding place nor in PlainText; investigate sends it to closedClosetSequence,
// and hidingSequence swaps its picture as the monster comes out.
constexpr int kClosedClosetKey = 14;
// The two gaps have no object to hide inside, so hidingSequence puts her at fixed coordinates for
// them; both use the prompt kK16.
constexpr int kGapByWall = 16;
constexpr int kGapByBed = 17;
constexpr int kTrayKey = 100;
// Index into stageFlags read by hidingSequence; zero sends the search down the tray branch, which
// ends the night early.
constexpr int kBreakfastFlag = 0;
constexpr int kRetryStage = 9;
constexpr int kFatalityStage = 10;
constexpr int kNextMorning = 11;
constexpr int kCutIn = 9;
constexpr const sound::NightMix& kMix = sound::NightMixOf(3);
// Passed with kFigureKey to AddFatalityObject when the closed closet is opened.
constexpr int kClosetFigure = 5;

// The night tint of the room.
constexpr int kTintR = 160, kTintG = 160, kTintB = 170;

// One row per place she can hide: the clicked object's key, the question, the confirm label, and
// the heroine state and direction applied once she is in place.
struct HidingPlace {
    int key;
    const char* prompt;
    const char* label;
    int state;
    int direction;
};
constexpr HidingPlace kHidingPlaces[] = {
    {kBedKey, kK0, "下に隠れる", 6, 2},    {kDeskKey, kK3, "下に隠れる", 5, 1},
    {kBoxKey, kK6, "中に隠れる", 5, 0},    {kTableKey, kK7, "下に隠れる", 6, 2},
    {kClosetKey, kK8, "中に隠れる", 7, 3}, {kGapByWall, kK16, "間に隠れる", 3, 3},
    {kGapByBed, kK16, "間に隠れる", 3, 1},
};

// Linear scan over the seven rows. nullptr for any other key, which investigate takes as the cue
// to try PlainText and hidingSequence turns into an empty list.
const HidingPlace* FindHidingPlace(int key) {
    for (const auto& place : kHidingPlaces) {
        if (place.key == key)
            return &place;
    }
    return nullptr;
}

// Covers every key that is neither a hiding place nor the closed closet. With the table above,
// each key isInvestigable accepts gets a reaction. Case values match the key constants, e.g. 5 is
// kTelevisionKey.
const char* PlainText(int key) {
    switch (key) {
        case 1:
            return kK1;
        case 2:
            return kK2;
        case 4:
            return kK4;
        case 5:
            return kK5;
        case 9:
            return kK9;
        case 10:
            return kK10;
        case 11:
            return kK11;
        case 12:
            return kK12;
        case 13:
            return kK13;
        case 15:
            return kK15;
        case kTrayKey:
            return kK100;
        default:
            return nullptr;
    }
}

// Steps of the search, written the way the script reads.
class Search {
  public:
    // Holds a reference, so the Script must outlive the Search; every step appends to that Script
    // in call order.
    explicit Search(Script& s) : s_(s) {}
    Search& dir(int d) {
        s_.add<ev::SetEnemyDirection>(kMonsterKey, d);
        return *this;
    }
    Search& go(int x, int z) {
        s_.add<ev::MoveEnemy>(kMonsterKey, x, z);
        return *this;
    }
    Search& wait(int frames) {
        s_.add<ev::Wait>(frames);
        return *this;
    }
    // The thing tears a place apart in the dark; `remains` 1 and 2 leave
    // scraps behind, 0 leaves nothing. The night tint comes back after.
    Search& wreck(int key, int remains) {
        // remains indexes this array unchecked, so only 0, 1 and 2 are valid. wreck(kBoxKey, 1)
        // sets the box to folder + obj-leavings-1.png with base (38, 38); wreck(kTelevisionKey, 0)
        // sets dummy.png and keeps the base. The stage is left black until tint() is called.
        static constexpr const char* kRemains[] = {"dummy.png", "obj-leavings-1.png",
                                                   "obj-leavings-2.png"};
        s_.add<ev::SetEnemyState>(kMonsterKey, 1)
            .add<ev::Wait>(20)
            .add<ev::ChangeStageBright>(0, 0, 0, 20)
            .add<ev::Wait>(20)
            .add<ev::PlaySoundA>(sound::kEat)
            .add<ev::ChangeObjectImage>(key, std::string(kObjectFolder) + kRemains[remains]);
        if (remains > 0)
            s_.add<ev::SetObjectBase>(key, 38, 38);
        s_.add<ev::SetEnemyState>(kMonsterKey, 0).add<ev::Wait>(40);
        return *this;
    }
    Search& tint() {
        s_.add<ev::ChangeStageBright>(kTintR, kTintG, kTintB, 20);
        return *this;
    }

  private:
    Script& s_;
};

// Found: the cut-in, a swallow, and the night's fatality.
void AddFound(Script& s) {
    // Ends with SetStage, so every caller returns right after it; steps added later would only
    // queue behind the stage change.
    s.add<ev::EffectToFatality>(kCutIn)
        .add<ev::PlaySoundA>(sound::kSwallow)
        .add<ev::Wait>(60)
        .add<ev::SetStage>(kFatalityStage);
}

}  // namespace

Stage3Night::Stage3Night() : stage::Stage(kMap) {}

void Stage3Night::start(events::GameContext& screen) {
    // The tray goes in at once, not through the queue: events still pending
    // from the morning may take it away again.
    auto tray = std::make_unique<scene::ImageObject>(kTrayPicture);
    tray->pos = {97, 11, 90};
    tray->size = {5, 5, 5};
    tray->base = {14, 11};
    // Key 100 is the one PlainText answers for and the one the breakfast branch of hidingSequence
    // swaps to the dummy picture.
    putObject(kTrayKey, std::move(tray));

    Script s;
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {70, 0, 120};
    heroine->direction = 0;
    heroine->outfitFlag = false;
    heroine->state = 11;
    heroine->base = {23, 45};
    heroine->frameCount = 0;
    s.add<ev::AddObject>(std::move(heroine), kHeroineKey);
    auto monster = std::make_unique<scene::Enemy3>();
    monster->pos = {200, 0, 200};
    // Starts at (200, 0, 200); hidingSequence moves it to (80, 0, 167) and sets its draw flag
    // before it walks.
    s.add<ev::AddObject>(std::move(monster), kMonsterKey);

    // Called directly, not queued, so the night mix applies when start runs, ahead of every event
    // below.
    SetNightVolumes(kMix);
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetHeroinePicture>(0)
        .add<ev::StopMusic>(sound::kBgmClock)
        .add<ev::PlayMusic>(sound::kBgmNight2);
    s.add<ev::ChangeBright>(255, 255, 255, 90)
        .add<ev::ChangeStageBright>(kTintR, kTintG, kTintB, 90);
    s.add<ev::SetMosaic>(3).add<ev::Wait>(40);
    // Mosaic steps 3, 2, 1, 0: 40 frames at 3, then 20 at each lower level, 100 frames in all.
    for (int level = 2; level >= 0; --level)
        s.add<ev::SetMosaic>(level).add<ev::Wait>(20);
    // She wakes in the wreck of her room.
    s.add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineState>(12)
        .add<ev::SetMessage>(screen, true, kN1)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineState>(13)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineState>(1)
        .add<ev::SetObjectPos>(kHeroineKey, 80, 0, 120);
    s.add<ev::SetHeroinePicture>(4)
        .add<ev::SetMessage>(screen, true, kN2)
        .add<ev::Wait>(40)
        .add<ev::SetHeroinePicture>(1)
        .add<ev::SetMessage>(screen, true, kN3)
        .add<ev::Wait>(30)
        .add<ev::SetHeroinePicture>(4)
        .add<ev::SetMessage>(screen, true, kN4)
        .add<ev::SetHeroinePicture>(3);
    s.pushTo(screen.events);
}

bool Stage3Night::isInvestigable(int key) {
    // Accepts keys 0 to 17 and the tray; each reaches one of the three branches of investigate.
    return (key >= 0 && key <= kGapByBed) || key == kTrayKey;
}

void Stage3Night::investigate(int key, events::GameContext& screen) {
    // The closed closet gets no question: its sequence is pushed at once and ends in the retry
    // prompt.
    if (key == kClosedClosetKey) {
        screen.events.pushAll(closedClosetSequence(screen));
        return;
    }
    if (const HidingPlace* place = FindHidingPlace(key)) {
        screen.events.push(AskOrStop(screen, true, place->prompt, place->label, kLabelStop,
                                     hidingSequence(key, screen)));
        return;
    }
    if (const char* text = PlainText(key)) {
        screen.events.push(std::make_unique<ev::SetMessage>(screen, true, text));
    }
}

// Ends with the retry prompt rather than SetStage(kFatalityStage), so this death skips the
// fatality stage.
EventList Stage3Night::closedClosetSequence(events::GameContext& screen) {
    Script s;
    s.add<ev::MoveHeroine>(76, 159)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineDirection>(0)
        .add<ev::SetMessage>(screen, true, kN6)
        .add<ev::Wait>(15)
        .add<ev::SetHeroineState>(0)
        .add<ev::AddFatalityObject>(kFigureKey, kClosetFigure, false)
        .add<ev::Wait>(10)
        .add<ev::BloodEffect>(0)
        .add<ev::PlaySoundA>(sound::kWood)
        .add<ev::Wait>(180);
    EventList prompt;
    buildRetryPrompt(screen, prompt, kRetryStage);
    s.append(std::move(prompt));
    return s.take();
}

EventList Stage3Night::hidingSequence(int key, events::GameContext& screen) {
    const HidingPlace* place = FindHidingPlace(key);
    if (place == nullptr)
        return {};
    // Read once; the whole route, and which branch ends it, is fixed before any of it plays.
    const bool ateBreakfast = stageFlags[kBreakfastFlag] != 0;

    Script s;
    Search search(s);
    s.add<ev::SetMessage>(screen, true, kN5)
        .add<ev::Wait>(20)
        .add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::SetStageBaseAdjustSpeed>(100);

    // She takes her place.
    if (key == kGapByWall || key == kGapByBed) {
        // The gaps have no object to hide in, so she is put at a fixed spot by the wall or by the
        // bed.
        s.add<ev::SetHeroineState>(place->state);
        if (key == kGapByWall) {
            s.add<ev::SetObjectPos>(kHeroineKey, 9, 0, 33);
        } else {
            s.add<ev::SetObjectPos>(kHeroineKey, 156, 0, 167);
        }
        s.add<ev::SetHeroineDirection>(place->direction);
    } else {
        // Other places copy the hiding object's position; if findObject returns null she keeps
        // hers, but the hide index, state and direction are still queued.
        if (const scene::Object* where = findObject(key)) {
            s.add<ev::SetObjectPos>(kHeroineKey, where->pos.x, where->pos.y, where->pos.z);
        }
        s.add<ev::SetHideObjectIndex>(key)
            .add<ev::SetHeroineState>(place->state)
            .add<ev::SetHeroineDirection>(place->direction);
    }

    // The thing comes out of the closed closet.
    s.add<ev::SetObjectPos>(kMonsterKey, 80, 0, 167);
    search.go(80, 167).dir(1);
    s.add<ev::SetHeroinePicture>(5)
        .add<ev::ChangeStageBright>(kTintR, kTintG, kTintB, 60)
        .add<ev::Wait>(80)
        .add<ev::SetFocusObjectIndex>(kMonsterKey)
        .add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::Wait>(90)
        .add<ev::ChangeObjectImage>(kClosedClosetKey, kClosetAjar)
        .add<ev::Wait>(3)
        .add<ev::PlaySoundA>(kMix.arrival)
        .add<ev::ChangeObjectImage>(kClosedClosetKey, kClosetOpen)
        .add<ev::SetEnemyDrawFlag>(kMonsterKey, true)
        .add<ev::Wait>(60);

    // Round the left of the room.
    search.go(50, 120).wait(80).dir(3).wait(20).dir(0).wait(30).dir(1).wait(30);
    search.go(70, 42).wait(80).dir(0).wait(20).dir(3).wait(30).dir(2).wait(30);
    search.go(35, 42).wait(60);
    // The wall gap is found at (35, 42) before anything has been wrecked.
    if (key == kGapByWall) {
        AddFound(s);
        return s.take();
    }
    search.dir(1).wait(20);
    if (key == kBoxKey) {
        AddFound(s);
        return s.take();
    }
    // Reached only when she is not in the box, so the box is torn apart.
    search.wreck(kBoxKey, 1).tint().wait(50);
    search.go(60, 40).wait(40).dir(1).wait(20).dir(0).wait(50).go(34, 64).wait(60);
    if (key == kClosetKey) {
        AddFound(s);
        return s.take();
    }
    search.wreck(kClosetKey, 1).tint().wait(50);
    search.go(60, 80).wait(40).dir(2).wait(20).go(100, 110).wait(40).dir(1).wait(20);

    // Reached by every key but the wall gap, box and closet. With the flag zero this branch ends
    // the night for all of them, so the table, bed gap, desk and bed are searched only when the
    // flag is nonzero.
    if (!ateBreakfast) {
        // The tray is still there: it eats that instead and goes back.
        s.add<ev::SetEnemyState>(kMonsterKey, 1)
            .add<ev::Wait>(30)
            .add<ev::ChangeObjectImage>(kTrayKey, kDummyPicture)
            .add<ev::PlaySoundA>(sound::kSwallow)
            .add<ev::SetEnemyState>(kMonsterKey, 0)
            .add<ev::Wait>(90);
        search.dir(0).wait(20).go(100, 130).wait(40).go(80, 163).wait(40).dir(0).wait(30);
        s.add<ev::SetEnemyDrawFlag>(kMonsterKey, false)
            .add<ev::Wait>(40)
            .add<ev::SetStageBaseAdjustSpeed>(5)
            .add<ev::SetFocusObjectIndex>(kHeroineKey)
            .add<ev::Wait>(70)
            .add<ev::SetMessage>(screen, true, kN7)
            .add<ev::Wait>(30);
        AddFadeIntoSleep(s);
        s.add<ev::StopMusic>(sound::kBgmNight2)
            .add<ev::SetGameFlag>(2, 1)
            .add<ev::SetStage>(kNextMorning);
        return s.take();
    }

    // Nothing to eat on the table: the search goes on.
    if (key == kTableKey) {
        AddFound(s);
        return s.take();
    }
    search.wreck(kTableKey, 2).tint().wait(50).go(112, 147).wait(40);
    search.wreck(kTelevisionKey, 0).tint().wait(70);
    search.wreck(kTvStandKey, 2).tint().wait(50);
    search.go(120, 118).wait(60).dir(2).wait(20).dir(3).wait(40).go(161, 118).wait(40);
    search.wreck(kChestKey, 1);
    // The doll body goes while the stage is still black from the chest wreck, before tint() brings
    // the light back.
    s.add<ev::ChangeObjectImage>(kDollBodyKey, kDummyPicture);
    search.tint().wait(70).dir(0).wait(30);
    if (key == kGapByBed) {
        search.go(161, 146).wait(30).dir(0).wait(20);
        AddFound(s);
        return s.take();
    }
    search.go(140, 146).wait(40);
    if (key == kDeskKey) {
        AddFound(s);
        return s.take();
    }
    search.wreck(kDeskKey, 2).tint().wait(70).dir(1).wait(60).go(157, 144).wait(40);
    search.wreck(kBookshelfKey, 1).tint().wait(60);
    search.go(137, 116).wait(60).dir(2).wait(20).dir(3).wait(40).dir(1).wait(50);
    search.go(145, 95).wait(40);
    // The bed is the last place left.
    AddFound(s);
    return s.take();
}

// 24 entries; kK16 appears once though both gaps use it.
std::vector<const char*> Stage3Night::WrittenLines() {
    return {kN1, kN2, kN3, kN4, kN5, kN6,  kN7,  kK0,  kK1,  kK2,  kK3,  kK4,
            kK5, kK6, kK7, kK8, kK9, kK10, kK11, kK12, kK13, kK15, kK16, kK100};
}

}  // namespace stories
