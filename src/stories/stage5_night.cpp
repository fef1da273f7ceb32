/*
 * Night 5's story is built as scripted event lists: Script objects filled with ev:: events and
 * pushed onto screen.events, then played in order. start adds the heroine, the searcher and the
 * eye, and plays her waking. update recomputes the hiding display and the cover action each frame,
 * and watchHer punishes standing too long in the eye's sight. investigate answers map keys with
 * lines or hiding prompts, and a chosen hiding place runs searchSequence. That search ends in
 * AddFound, AddFoundInGap or AddSurvival, depending on the cover state and the key. investigate,
 * update and watchHer share stage flags kLookFlag and kGazeFlag.
 */
#include "stories/stage5_night.h"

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

// ---- Script: night 5 ----------------------------------------------------------

constexpr const char* kS1 = "$<FPC:2>ん……。また……？";
constexpr const char* kS2 = "ひっ……！";
constexpr const char* kS3 = "か、壁に……目が……！";
constexpr const char* kS4 = "わたしのこと……見てる、の……？";
// Looking at the eye: first, second, and once it is covered.
constexpr const char* kS5 = "……気持ち悪い……。";
constexpr const char* kS6 = "ずっと、わたしのことを見てる気がする……。";
constexpr const char* kS7 = "何もしてこないけど……布か何かで、ふさいでしまいたい。";
constexpr const char* kS8 = "何か、かぶせられるもの……ないかな……。";
constexpr const char* kS9 = "目は、すっかりふさがってる。もう、何も見えないはず……。";
// Too long in its sight.
constexpr const char* kS10 = "$<FPC:2>うっ……。$<N>なんだか、目が……変に痛い……。";
constexpr const char* kS11 = "$<FPC:2>あ……ぐ……っ。$<N>目が……目が、焼けるみたい……っ！";
// Hiding while it still looks.
constexpr const char* kS12 = "……どこにいても、まわりじゅうから、刺すような視線を感じる……。";
// The searcher has gone, and the night is over.
constexpr const char* kS13 =
    "はぁ……はぁ……っ。$<N>……お父さん……。$<N>お願い……わたしを、ここから助けて……。";

// The room, wrecked again.
constexpr const char* kK0 = "破れたベッド。$<N>この下なら、隠れられるかも……。";
constexpr const char* kK0b =
    "シーツは……だめ、ベッドに張りついてて、はがせない。$<N>この下なら、隠れられるかも……。";
constexpr const char* kK1 = "本棚。$<N>本が、床じゅうに散らばってる。";
constexpr const char* kK2 = "タンス。$<N>引き出しが、ぜんぶひっくり返されてる。";
constexpr const char* kK3 = "勉強机。$<N>この下に、もぐりこめそう……。";
constexpr const char* kK4 = "テレビ台。$<N>ぐしゃぐしゃに、つぶれてる。";
constexpr const char* kK5 = "テレビ。$<N>画面が割れて、何も映らない。";
constexpr const char* kK6 = "段ボール箱。$<N>この中なら、隠れられるかも……。";
constexpr const char* kK7 = "テーブル。$<N>この下なら、隠れられるかもしれない……。";
constexpr const char* kK7b = "テーブルの下の敷物……。$<N>だめ、床に張りついてて、はがせない。";
constexpr const char* kK8 = "横に穴のあいたクローゼット。$<N>中に、入れそう……。";
constexpr const char* kK9 = "お人形の……体。$<N>首が、ない……。";
constexpr const char* kK10 = "お人形の、首……。$<N>こっちを、見てる……。";
constexpr const char* kK11 = "ゴミ箱。$<N>中身が、床にぶちまけられてる。";
constexpr const char* kK12 = "クッション。$<N>ぺしゃんこに、つぶれてる。";
constexpr const char* kK13 = "電気のスイッチ……。$<N>押しても、つかない……。";
constexpr const char* kK14 = "閉じたクローゼット……。$<N>いやな感じがする。近づかないほうがいい……。";
constexpr const char* kK15 = "ドア……。$<N>こわれてて、開かない……！";
constexpr const char* kK16 = "家具と壁のあいだの、せまいすき間。$<N>ここなら、隠れられるかも……。";

constexpr const char* kLabelUnder = "下に隠れる";
constexpr const char* kLabelInside = "中に隠れる";
constexpr const char* kLabelBetween = "間に隠れる";
constexpr const char* kLabelAnyway = "それでも隠れる";
constexpr const char* kLabelStop = "やめる";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\3.mls";
constexpr const char* kEyeAnimation = "data\\images\\enemy\\5-a.anim";
constexpr const char* kClosetOpening = "data\\images\\object\\obj-closet-close-2b.png";
constexpr const char* kClosetOpen = "data\\images\\object\\obj-closet-close-2c.png";

// Object keys used by the events below; kMonsterKey and the class's kEyeKey come from the class,
// so update and the scripts refer to the same objects. kRetryStage and kCollapseStage are
// CreateStage numbers: 16 builds Stage5Daytime(1) and 17 builds Stage5Fatality.
constexpr int kHeroineKey = 500;
constexpr int kMonsterKey = Stage5Night::kMonsterKey;
constexpr int kFigureKey = 2500;
constexpr int kClosedClosetKey = 14;
constexpr int kGapKey = 16;
constexpr int kLastMapKey = 16;
constexpr int kRetryStage = 16;
constexpr int kCollapseStage = 17;
constexpr int kCutIn = 10;
constexpr int kFigureCrushed = 11;
constexpr int kFigureSqueezed = 12;

constexpr const sound::NightMix& kMix = sound::NightMixOf(5);

// Picture indices for SetHeroinePicture: waking at start, startled and then frightened on seeing
// the eye, and hiding once she hides while the eye is uncovered.
constexpr int kPictureWaking = 0;
constexpr int kPictureFrightened = 3;
constexpr int kPictureStartled = 4;
constexpr int kPictureHiding = 5;

// How she hides in each piece of furniture.
struct HidingPose {
    int key;
    int state;
    int direction;
};
// Each entry is key, heroine state and direction, read by searchSequence. Keys 0, 7, 3, 6 and 8
// are the furniture investigate offers to hide in; kGapKey has no entry and is posed separately.
constexpr HidingPose kHidingPoses[] = {{0, 6, 2}, {7, 6, 2}, {3, 5, 1}, {6, 5, 0}, {8, 7, 3}};

// Where she can be seen from the room while she hides, and how far toward the
// viewer her pose is drawn from the place's middle to show under its front.
struct SeenHiding {
    int key;
    int towardViewer;
};
// Only key 7 is listed, so update can show her hiding only there, drawn 9 toward the viewer.
constexpr SeenHiding kSeenHiding[] = {{7, 9}};

// Linear scan of the static table, returning a pointer into it or nullptr; update reads nullptr as
// not seen.
const SeenHiding* FindSeenHiding(int key) {
    for (const auto& seen : kSeenHiding) {
        if (seen.key == key)
            return &seen;
    }
    return nullptr;
}

const HidingPose* FindHidingPose(int key) {
    for (const auto& pose : kHidingPoses) {
        if (pose.key == key)
            return &pose;
    }
    return nullptr;
}

// Keys that only show a line. The hiding places, the cushion and any unlisted key get nullptr, and
// investigate then shows nothing.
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
        case 13:
            return kK13;
        case 14:
            return kK14;
        case 15:
            return kK15;
        default:
            return nullptr;
    }
}

// The other choice is always kLabelStop; hide is the list that choosing label runs.
std::unique_ptr<ev::SetSelection> HidingPrompt(events::GameContext& screen, const char* text,
                                               const char* label, EventList hide) {
    return AskOrStop(screen, true, text, label, kLabelStop, std::move(hide));
}

// Both helpers only queue an event for the searcher, so the Wait after each call sets how long
// before the next step starts.
void Go(Script& s, int x, int z) {
    s.add<ev::MoveEnemy>(kMonsterKey, x, z);
}
void Face(Script& s, int direction) {
    s.add<ev::SetEnemyDirection>(kMonsterKey, direction);
}

// The searcher passes the covered eye and the hiding places, and goes.
void AddSurvival(Script& s, events::GameContext& screen) {
    s.add<ev::Wait>(20);
    Go(s, 75, 109);
    s.add<ev::Wait>(80);
    Face(s, 1);
    s.add<ev::Wait>(20);
    Face(s, 2);
    s.add<ev::Wait>(20);
    Face(s, 3);
    s.add<ev::Wait>(50);
    Go(s, 138, 109);
    s.add<ev::Wait>(70);
    Go(s, 116, 141);
    s.add<ev::Wait>(50);
    Go(s, 43, 109);
    s.add<ev::Wait>(60);
    Face(s, 1);
    s.add<ev::Wait>(20);
    Face(s, 2);
    s.add<ev::Wait>(20);
    Face(s, 3);
    s.add<ev::Wait>(40);
    Go(s, 73, 154);
    s.add<ev::Wait>(40);
    Face(s, 0);
    // It ends facing 0 at 73,154, where searchSequence placed it at the closed closet, and stops
    // being drawn. The camera then returns to her, which is what lets update show her under the
    // table.
    s.add<ev::Wait>(10).add<ev::SetEnemyDrawFlag>(kMonsterKey, false).add<ev::Wait>(40);
    s.add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::Wait>(70);
    s.add<ev::SetMessage>(screen, true, kS13).add<ev::Wait>(30);
    AddFadeIntoSleep(s);
    // Stops the night's loops, including Night2 and the static started in start. It then sets game
    // flag 4 and returns to the title rather than changing stage.
    s.add<ev::StopMusic>(sound::kBgmNight2)
        .add<ev::StopMusic>(sound::kBgmNoise)
        .add<ev::StopMusic>(sound::kBgmBell)
        .add<ev::StopMusic>(sound::kBgmPhone)
        .add<ev::SetGameFlag>(4, 1)
        .add<ev::ReturnTitle>();
}

// Covered, but squeezed into the gap where the searcher passes close.
void AddFoundInGap(Script& s, events::GameContext& screen, stage::Stage& stage) {
    // Cut-in with the squeezed figure at 67,0,41 and 40-frame brightness changes, shorter than
    // AddFound's 60.
    s.add<ev::EffectToFatality>(kCutIn)
        .add<ev::AddFatalityObject>(kFigureKey, kFigureSqueezed, false)
        .add<ev::SetObjectPos>(kFigureKey, 67, 0, 41)
        .add<ev::SetFocusObjectIndex>(kFigureKey)
        .add<ev::SetHeroineState>(0)
        .add<ev::SetEnemyDrawFlag>(kMonsterKey, false)
        .add<ev::PlayMusic>(sound::kBgmHeartbeat)
        .add<ev::ChangeStageBright>(250, 130, 130, 40)
        .add<ev::ChangeBright>(255, 255, 255, 40)
        .add<ev::Wait>(80);
    s.add<ev::PlaySoundA>(sound::kTighten);
    // Seven tighten sounds in all: one, then six more after waits of 30, 25, 20, 20, 15 and 10
    // frames. That makes 120 frames from the first sound to the last, each gap shorter than the
    // one before.
    for (int wait : {30, 25, 20, 20, 15, 10})
        s.add<ev::Wait>(wait).add<ev::PlaySoundA>(sound::kTighten);
    s.add<ev::BloodEffect>(0).add<ev::Wait>(320);
    EventList prompt;
    // The prompt is built into a local list and appended, so it runs only after the blood effect
    // and its wait; it retries stage 16.
    stage.buildRetryPrompt(screen, prompt, kRetryStage);
    s.append(std::move(prompt));
}

// Uncovered, the eye shows the searcher where she is.
void AddFound(Script& s, events::GameContext& screen, stage::Stage& stage, int key) {
    // Speed 1 is set before any walk. Each case walks the searcher to the hiding place that was
    // chosen, and the shared ending below follows.
    s.add<ev::SetEnemySpeed>(kMonsterKey, 1);
    switch (key) {
        case 0:
            Go(s, 138, 90);
            s.add<ev::Wait>(100);
            break;
        case 3:
            Face(s, 0);
            s.add<ev::Wait>(30);
            break;
        case 6:
            Go(s, 63, 121);
            s.add<ev::Wait>(100);
            Go(s, 50, 26);
            s.add<ev::Wait>(100);
            Face(s, 2);
            s.add<ev::Wait>(20);
            break;
        case 7:
            Go(s, 97, 101);
            s.add<ev::Wait>(50);
            Face(s, 1);
            s.add<ev::Wait>(20);
            break;
        case 8:
        // Closet and gap share the route past 63,121 and differ only in the last z: 48 for the
        // closet, 32 for the gap.
        case kGapKey:
            Go(s, 63, 121);
            s.add<ev::Wait>(100);
            Go(s, 28, key == 8 ? 48 : 32);
            s.add<ev::Wait>(140);
            Face(s, 2);
            s.add<ev::Wait>(20);
            break;
        // A key without a route goes straight to the ending.
        default:
            break;
    }
    // The two chained waits, 60 and 120, put 180 frames between the cut-in and the crush sound.
    s.add<ev::Wait>(20)
        .add<ev::EffectToFatality>(kCutIn)
        .add<ev::SetHeroineState>(0)
        .add<ev::SetEnemyDrawFlag>(kMonsterKey, false)
        .add<ev::PlayMusic>(sound::kBgmHeartbeat)
        .add<ev::AddFatalityObject>(kFigureKey, kFigureCrushed, false)
        .add<ev::SetObjectPos>(kFigureKey, 70, 0, 86)
        .add<ev::SetFocusObjectIndex>(kFigureKey)
        .add<ev::ChangeStageBright>(250, 130, 130, 60)
        .add<ev::ChangeBright>(255, 255, 255, 60)
        .add<ev::Wait>(60)
        .add<ev::Wait>(120)
        .add<ev::PlaySoundA>(sound::kCrush)
        .add<ev::BloodEffect>(0)
        .add<ev::Wait>(150);
    EventList prompt;
    stage.buildRetryPrompt(screen, prompt, kRetryStage);
    s.append(std::move(prompt));
}

}  // namespace

// Loads the room from kMap; everything else is placed by start's events.
Stage5Night::Stage5Night() : stage::Stage(kMap) {}

// False while no heroine exists, so before start's events have run she counts as uncovered.
bool Stage5Night::covered() const {
    const scene::Heroine* her = heroine();
    return her != nullptr && her->putOffFlag;
}

// Every step goes into one Script pushed at the end. The heroine, searcher and eye are added by
// AddObject events, so they exist only once the queue has run them. The searcher waits at
// 200,0,200 until searchSequence places it.
void Stage5Night::start(events::GameContext& screen) {
    Script s;
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {124, 0, 114};
    heroine->direction = 0;
    heroine->outfitFlag = false;
    heroine->state = 11;
    heroine->frameCount = 0;
    heroine->base = {23, 45};
    s.add<ev::AddObject>(std::move(heroine), kHeroineKey);
    auto monster = std::make_unique<scene::Enemy5>();
    monster->pos = {200, 0, 200};
    s.add<ev::AddObject>(std::move(monster), kMonsterKey);
    auto eye = std::make_unique<scene::AnimObject>(kEyeAnimation);
    eye->pos = {157, 0, 146};
    eye->size = {9, 37, 9};
    eye->base = {31, 59};
    s.add<ev::AddObject>(std::move(eye), kEyeKey);

    SetNightVolumes(kMix);
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetHeroinePicture>(kPictureWaking)
        .add<ev::StopMusic>(sound::kBgmClock)
        .add<ev::PlayMusic>(sound::kBgmNight2);
    // The static starts at once and stays.
    s.add<ev::PlayMusic>(sound::kBgmNoise);

    s.add<ev::ChangeBright>(255, 255, 255, 90).add<ev::ChangeStageBright>(160, 160, 170, 90);
    // The mosaic steps down 3, 2, 1, 0, held for 40, 20, 20 and 20 frames, 100 frames in all.
    s.add<ev::SetMosaic>(3).add<ev::Wait>(40);
    for (int level = 2; level >= 0; --level)
        s.add<ev::SetMosaic>(level).add<ev::Wait>(20);
    // She wakes in the wrecked room again.
    s.add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineState>(12)
        .add<ev::SetMessage>(screen, true, kS1)
        .add<ev::Wait>(10)
        .add<ev::SetHeroineState>(13)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineState>(1)
        .add<ev::SetObjectPos>(kHeroineKey, 134, 0, 114)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineDirection>(3);
    // And sees the eye.
    s.add<ev::SetHeroinePicture>(kPictureStartled)
        .add<ev::SetMessage>(screen, true, kS2)
        .add<ev::SetMessage>(screen, true, kS3)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, kS4)
        .add<ev::SetHeroinePicture>(kPictureFrightened);
    s.pushTo(screen.events);
}

// The base update runs first. The hiding display and the cover action are then recomputed each
// frame from current state rather than kept.
void Stage5Night::update(events::GameContext& screen) {
    stage::Stage::update(screen);
    // Once the searcher has gone the view comes back to her where she hides;
    // from under the low table she shows while the night ends.
    const SeenHiding* seen = FindSeenHiding(hideObjectIndex);
    // Both must hold: hiding at key 7 and the camera back on her. Only AddSurvival returns the
    // focus to her, so she shows only while the night ends.
    showHerHiding = seen != nullptr && focusObjectIndex == kHeroineKey;
    herHidingShift = seen != nullptr ? seen->towardViewer : 0;
    const scene::Heroine* her = heroine();
    const scene::Object* eye = findObject(kEyeKey);
    // Covering needs the second look at the eye (flag 2), her near it, and the eye not yet
    // covered; a missing heroine or eye turns it off.
    screen.coverActionEnabled = stageFlags[kLookFlag] == 2 && her != nullptr && eye != nullptr &&
                                her->isNear(*eye) && !her->putOffFlag;
    watchHer(screen);
}

// Counts only frames with an empty event queue, so scripted scenes don't add to her time in sight,
// and once covered it stops. With kGazeLimit 900 the 901st counted frame fires. The first time it
// warns, sets flag 1 and resets the count; the next time it speaks again and switches to stage 17,
// setting flag 2.
void Stage5Night::watchHer(events::GameContext& screen) {
    const scene::Heroine* her = heroine();
    if (her == nullptr || her->putOffFlag)
        return;
    if (screen.events.isEmpty())
        ++gazeCounter;
    if (gazeCounter <= kGazeLimit)
        return;
    Script s;
    if (stageFlags[kGazeFlag] == 0) {
        s.add<ev::SetMessage>(screen, true, kS10).add<ev::Wait>(20);
        stageFlags[kGazeFlag] = 1;
        gazeCounter = 0;
    } else if (stageFlags[kGazeFlag] == 1) {
        s.add<ev::SetMessage>(screen, true, kS11)
            .add<ev::Wait>(20)
            .add<ev::SetStage>(kCollapseStage);
        stageFlags[kGazeFlag] = 2;
    }
    s.pushTo(screen.events);
}

bool Stage5Night::isInvestigable(int key) {
    // Map keys 0 to kLastMapKey (16), 100, 101 and the eye can be investigated.
    return (key >= 0 && key <= kLastMapKey) || key == 100 || key == 101 || key == kEyeKey;
}

// hidingChoice is built here, when she investigates. Whether the eye is covered is therefore fixed
// at that moment, not when she answers the prompt.
void Stage5Night::investigate(int key, events::GameContext& screen) {
    const bool lookingForCloth = stageFlags[kLookFlag] == 2;
    switch (key) {
        case 0:
            screen.events.push(HidingPrompt(screen, lookingForCloth ? kK0b : kK0, kLabelUnder,
                                            hidingChoice(key, screen)));
            return;
        case 7:
            // While she looks for a cloth, the table first gives its plain line, and the prompt
            // then uses the rug line.
            if (lookingForCloth) {
                screen.events.push(std::make_unique<ev::SetMessage>(screen, true, kK7));
                screen.events.push(
                    HidingPrompt(screen, kK7b, kLabelUnder, hidingChoice(key, screen)));
            } else {
                screen.events.push(
                    HidingPrompt(screen, kK7, kLabelUnder, hidingChoice(key, screen)));
            }
            return;
        case 3:
            screen.events.push(HidingPrompt(screen, kK3, kLabelUnder, hidingChoice(key, screen)));
            return;
        case 6:
        case 8:
            screen.events.push(HidingPrompt(screen, key == 6 ? kK6 : kK8, kLabelInside,
                                            hidingChoice(key, screen)));
            return;
        case kGapKey:
            screen.events.push(
                HidingPrompt(screen, kK16, kLabelBetween, hidingChoice(key, screen)));
            return;
        case 12:
            screen.events.push(std::make_unique<ev::SetMessage>(screen, true, kK12));
            // While she looks for a cloth, the cushion's line is followed by kK7b.
            if (lookingForCloth)
                screen.events.push(std::make_unique<ev::SetMessage>(screen, true, kK7b));
            return;
        // A covered eye takes precedence over any flag value. The look flag moves through
        // SetStageFlag events, so it changes when the messages play, not when investigate returns.
        case kEyeKey: {
            Script s;
            if (covered()) {
                s.add<ev::SetMessage>(screen, true, kS9);
            } else if (stageFlags[kLookFlag] == 0) {
                s.add<ev::SetMessage>(screen, true, kS5)
                    .add<ev::Wait>(20)
                    .add<ev::SetMessage>(screen, true, kS6)
                    .add<ev::SetStageFlag>(kLookFlag, 1);
            } else {
                s.add<ev::SetMessage>(screen, true, kS7)
                    .add<ev::Wait>(20)
                    .add<ev::SetMessage>(screen, true, kS8)
                    .add<ev::SetStageFlag>(kLookFlag, 2);
            }
            s.pushTo(screen.events);
            return;
        }
        default:
            if (const char* text = PlainText(key)) {
                screen.events.push(std::make_unique<ev::SetMessage>(screen, true, text));
            }
            return;
    }
}

// The search is built first in both cases. If the eye is uncovered, the search is reached only
// after a 15-frame wait and the kS12 prompt, where kLabelStop backs out.
EventList Stage5Night::hidingChoice(int key, events::GameContext& screen) {
    if (covered())
        return searchSequence(key, screen);
    EventList search = searchSequence(key, screen);
    Script s;
    s.add<ev::Wait>(15).add(
        AskOrStop(screen, false, kS12, kLabelAnyway, kLabelStop, std::move(search)));
    return s.take();
}

EventList Stage5Night::searchSequence(int key, events::GameContext& screen) {
    // Read once while building, so every branch below follows the cover state from investigation
    // time.
    const bool hidden = covered();
    Script s;
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::SetFocusObjectIndex>(kMonsterKey)
        .add<ev::SetStageBaseAdjustSpeed>(100);

    // She takes her place.
    if (key == kGapKey) {
        // The gap has no pose entry or hide index. She takes state 3 at a spot that depends on
        // cover: 5,0,30 if covered, 0,0,25 if not.
        s.add<ev::SetHeroineState>(3);
        if (hidden) {
            s.add<ev::SetObjectPos>(kHeroineKey, 5, 0, 30);
        } else {
            s.add<ev::SetObjectPos>(kHeroineKey, 0, 0, 25);
        }
        s.add<ev::SetHeroineDirection>(3);
    } else if (const HidingPose* pose = FindHidingPose(key)) {
        // She is moved onto the furniture's position when that object is found; otherwise only the
        // hide index and pose are set.
        if (const scene::Object* where = findObject(key)) {
            s.add<ev::SetObjectPos>(kHeroineKey, where->pos.x, where->pos.y, where->pos.z);
        }
        s.add<ev::SetHideObjectIndex>(key)
            .add<ev::SetHeroineState>(pose->state)
            .add<ev::SetHeroineDirection>(pose->direction);
    }

    // The searcher comes out of the closed closet and looks at the eye.
    s.add<ev::SetObjectPos>(kMonsterKey, 73, 0, 154);
    // It is placed at 73,154, given that same point as its walk target, then turned to direction
    // 1.
    Go(s, 73, 154);
    Face(s, 1);
    if (!hidden)
        s.add<ev::SetHeroinePicture>(kPictureHiding);
    // The closet opens through two images three frames apart, with the arrival sound between them,
    // before the searcher is drawn.
    s.add<ev::ChangeStageBright>(160, 160, 170, 60)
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
    Go(s, 61, 102);
    s.add<ev::Wait>(50);
    Go(s, 133, 142);
    s.add<ev::Wait>(30).add<ev::Wait>(40);
    Face(s, 3);
    // After it turns to 3, the eye's animation stops for 70 frames and then resumes.
    s.add<ev::Wait>(30)
        .add<ev::SetObjectAnimationFlag>(kEyeKey, false)
        .add<ev::Wait>(70)
        .add<ev::SetObjectAnimationFlag>(kEyeKey, true)
        .add<ev::Wait>(60);

    // If the eye is uncovered, every hiding place ends in AddFound, whatever the key.
    if (!hidden) {
        AddFound(s, screen, *this, key);
        return s.take();
    }
    // The eye is blind; the searcher walks the room.
    Go(s, 60, 110);
    s.add<ev::Wait>(60);
    Face(s, 0);
    s.add<ev::Wait>(20);
    Face(s, 2);
    s.add<ev::Wait>(30);
    Go(s, 65, 41);
    s.add<ev::Wait>(60);
    Go(s, 130, 26);
    s.add<ev::Wait>(60);
    Go(s, 91, 36);
    s.add<ev::Wait>(60);
    Go(s, 46, 36);
    s.add<ev::Wait>(60);
    // If the eye is covered, only kGapKey leads to AddFoundInGap; every other hiding place reaches
    // AddSurvival.
    if (key == kGapKey) {
        AddFoundInGap(s, screen, *this);
    } else {
        AddSurvival(s, screen);
    }
    return s.take();
}

// Lists all 13 kS and 19 kK lines; the choice labels are left out, and a new line must be added
// here to be checked.
std::vector<const char*> Stage5Night::WrittenLines() {
    return {kS1, kS2, kS3, kS4, kS5, kS6, kS7,  kS8, kS9, kS10, kS11, kS12, kS13, kK0,  kK0b, kK1,
            kK2, kK3, kK4, kK5, kK6, kK7, kK7b, kK8, kK9, kK10, kK11, kK12, kK13, kK14, kK15, kK16};
}

}  // namespace stories
