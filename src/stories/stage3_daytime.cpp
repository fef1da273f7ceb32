/*
 * Builds the third morning as queued event scripts. start pushes either a short restart, when
 * retryFlag is set, or the full scene: the mother at the door, the waking from the nightmare, a
 * dark trip out, and her return to find the tray. investigate answers clicks on room objects
 * either with a plain message or with a two-choice question. The television, laptop and breakfast
 * branches are each built by a Script and end in AddGoingToSleep, which carries play on to stage
 * 8. Events run in the order added, paced by Wait counts.
 */
#include "stories/stage3_daytime.h"

#include <array>
#include <memory>
#include <string>

#include "events/character_events.h"
#include "events/game_context.h"
#include "events/message_events.h"
#include "events/object_events.h"
#include "events/queue_control.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/stage_events.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "stories/shared_steps.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: day 3, morning -------------------------------------------------

// Her mother, through the closed door.
constexpr const char* kM1 = "$<COLOR:120,60,60>美月……起きてる？";
constexpr const char* kM2 =
    "$<COLOR:120,60,60>あのね、学校のことなんだけど……。"
    "ううん、やっぱり、また今度にするわね。";
constexpr const char* kM3 =
    "$<COLOR:120,60,60>朝ごはん、置いておくね。"
    "少しでもいいから、ちゃんと食べるのよ。";
// Awake after the nightmare.
constexpr const char* kM4 = "はぁ……はぁ……っ。";
constexpr const char* kM5 = "$<COLOR:100,100,120>また……こわい夢、見ちゃった……。";
constexpr const char* kM6 = "うっ……なんだか、気持ち悪い……。$<N>……トイレ、行かなきゃ……。";
// Out of the room, where nobody sees her.
constexpr const char* kM7 = "うぇ……っ、げほっ……。……はぁ……はぁ……。";
// Back in the room.
constexpr const char* kM8 = "……あれ？";
constexpr const char* kM9 = "朝ごはん……お母さん、いつの間に置いていったんだろう。";
// The day ends.
constexpr const char* kM10 = "うぅ……頭が、くらくらする……。";
constexpr const char* kM11 = "やっぱり、まだ気分が悪い……。少し、ベッドで横になろう……。";
constexpr const char* kM12 = "せっかく作ってくれたんだし……ちゃんと、食べなきゃ。";
constexpr const char* kM13 = "うっ……。なんだか、胃が重い……。";
constexpr const char* kM14 = "……ごめんね、お母さん。今は、食べられそうにないや。";
constexpr const char* kM15 = "……。";
constexpr const char* kM16 = "また……あの夢を見たら、どうしよう……。";

// What she says about each thing in the room (10, 12 and the tray ask
// instead; key 13, the wall clock, does not react).
constexpr const char* kD0 = "引っ越しの段ボール箱。$<N>片づける元気は、今日もない。";
constexpr const char* kD1 = "ドア。$<N>……今は、部屋の外に出たくない。";
constexpr const char* kD2 = "勉強机。$<N>配られたプリントが、たまったまま。";
constexpr const char* kD3 = "本棚。$<N>……今は、本を読む気分じゃない。";
constexpr const char* kD4 = "タンス。$<N>着替えるのも、なんだかおっくう。";
constexpr const char* kD5 = "小さい頃から一緒のお人形。$<N>……なんだか、こっちを見てる気がする。";
constexpr const char* kD6 = "小さなテーブル。$<N>お母さんが、朝ごはんを置いていってくれた。";
constexpr const char* kD7 = "お気に入りのクッション。$<N>ぎゅっとすると、少しだけ落ち着く。";
constexpr const char* kD8 = "クローゼット。$<N>夢の中でも、この扉を見た気がする……。";
constexpr const char* kD9 = "テレビ台。$<N>ほこりが、うっすら積もってる。";
constexpr const char* kD11 = "ゴミ箱。$<N>……そろそろ、捨てに行かなきゃ。";
constexpr const char* kD14 = "電気のスイッチ。$<N>朝だし、つけなくても平気。";
constexpr const char* kD15 = "学校のカバン。$<N>お母さん……何を言いかけたんだろう。";
constexpr const char* kD16 = "もうひとつのクローゼット。$<N>……今は、開けたくない。";
constexpr const char* kD17 = "ベッド。$<N>寝るには、まだ早いよね。";
constexpr const char* kD18 = "わたしのスマホ。$<N>今日も、誰からも連絡は来てない。";

constexpr const char* kP10 = "テレビ。気晴らしに、少し見ようかな？";
constexpr const char* kP12 = "ノートパソコン。$<N>少しだけ、ネットでも見ようかな？";
constexpr const char* kP100 = "お母さんが作ってくれた朝ごはん。$<N>……食べようかな？";
constexpr const char* kLabelLook = "見る";
constexpr const char* kLabelLeave = "やめておく";
constexpr const char* kLabelEat = "食べる";
constexpr const char* kLabelNotEat = "食べない";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\1.mls";
constexpr const char* kTray = "data\\images\\object\\obj-dish1.png";
constexpr const char* kTrayHalfEaten = "data\\images\\object\\obj-dish2.png";
constexpr const char* kTrayEmpty = "data\\images\\object\\obj-dish3.png";
constexpr const char* kTelevisionOn = "data\\images\\object\\obj-television-1b.png";
constexpr const char* kTelevisionOff = "data\\images\\object\\obj-television-1.png";
constexpr const char* kLaptopInUse = "data\\images\\object\\obj-pc-2.png";
constexpr const char* kLaptopClosed = "data\\images\\object\\obj-pc-1.png";

constexpr int kHeroineKey = 500;
constexpr int kDoorKey = 1;
constexpr int kTelevisionKey = 10;
constexpr int kLaptopKey = 12;
constexpr int kWallClockKey = 13;
constexpr int kBedKey = 17;
constexpr int kLastMapKey = 18;
constexpr int kTrayKey = 100;
constexpr int kNightStage = 8;
constexpr int kBreakfastFlag = 0;

constexpr int kPictureStanding = 7;
constexpr int kPictureInBed = 12;

// Looks up the plain remark for a map key by using the key as an array index. Keys outside 0 to
// kLastMapKey give nullptr, and so do the empty slots at 10, 12 and 13. For example, key 14 gives
// kD14, while key 13 and key 100 both give nullptr.
const char* InvestigationText(int key) {
    // The size is kLastMapKey + 1, which is 19, so index 18 is the last entry. The initializer
    // must keep exactly one entry per key in key order, or every later remark shifts onto the
    // wrong object.
    static constexpr std::array<const char*, kLastMapKey + 1> texts = {
        kD0,     kD1,  kD2,     kD3,     kD4,  kD5,  kD6,  kD7,  kD8, kD9,
        nullptr, kD11, nullptr, nullptr, kD14, kD15, kD16, kD17, kD18};
    if (key < 0 || key > kLastMapKey)
        return nullptr;
    return texts[key];
}

// A retry starts her in state 1, the same state the full scene sets with SetHeroineState(1) when
// she comes back into the room. Otherwise she starts in state 0 while lying in bed.
std::unique_ptr<scene::Heroine> MakeHeroine(bool retry) {
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {35, 0, 140};
    heroine->direction = 1;
    heroine->outfitFlag = true;
    heroine->base = {23, 45};
    heroine->frameCount = 0;
    heroine->state = retry ? 1 : 0;
    return heroine;
}

// The tray is created twice: once in the retry path and once in the full scene, after the
// blackout.
std::unique_ptr<scene::ImageObject> MakeTray() {
    auto tray = std::make_unique<scene::ImageObject>(kTray);
    tray->pos = {118, 10, 117};
    tray->size = {5, 5, 5};
    tray->base = {12, 9};
    return tray;
}

// The lights go out on the day: she lies down, fears the dream, and sleeps.
void AddGoingToSleep(Script& s, events::GameContext& screen) {
    // The lie-down and fade steps run first, and SetStage comes last, so the switch to the night
    // happens only once she has fallen asleep. Any events a caller adds after this call therefore
    // run on the night stage.
    AddLieDownInBed(s, screen, kBedKey, kM15, kM16);
    AddFadeIntoSleep(s);
    s.add<ev::SetStage>(kNightStage);
}

// The order of branches must match the order of labels: the yes events go at index 0 and the no
// events at index 1. If an EventList is empty, picking that answer queues nothing, and the player
// stays in the room.
std::unique_ptr<ev::SetSelection> Question(events::GameContext& screen, const char* prompt,
                                           const char* yes, EventList yesEvents, const char* no,
                                           EventList noEvents) {
    std::vector<EventList> branches;
    branches.push_back(std::move(yesEvents));
    branches.push_back(std::move(noEvents));
    return std::make_unique<ev::SetSelection>(screen, true, std::vector<std::string>{yes, no},
                                              std::move(branches), prompt);
}

}  // namespace

Stage3Daytime::Stage3Daytime(std::uint8_t retry) : stage::Stage(kMap), retryFlag(retry) {}

void Stage3Daytime::start(events::GameContext& screen) {
    Script s;
    // A retry skips the mother, the nightmare and the toilet. It sets up the room as the full
    // scene leaves it: tray present, bed state 2, standing picture, focus on her. Speed 100 snaps
    // the camera during the fade-in, and speed 7 is restored afterwards.
    if (retryFlag) {
        s.add<ev::AddObject>(MakeHeroine(true), kHeroineKey);
        s.add<ev::AddObject>(MakeTray(), kTrayKey);
        s.add<ev::SetStageBaseAdjustSpeed>(100)
            .add<ev::PlayMusic>(sound::kBgmClock)
            .add<ev::SetBedState>(kBedKey, 2)
            .add<ev::SetHeroinePicture>(kPictureStanding)
            .add<ev::SetFocusObjectIndex>(kHeroineKey);
        s.add<ev::ChangeBright>(255, 255, 255, 90)
            .add<ev::ChangeStageBright>(255, 255, 255, 90)
            .add<ev::Wait>(100);
        s.add<ev::SetStageBaseAdjustSpeed>(7);
        s.pushTo(screen.events);
        return;
    }

    // The full scene opens with the camera on the door, the bed in state 3 and the in-bed picture,
    // so the knock and the mother's lines play while she is still asleep.
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kDoorKey)
        .add<ev::SetBedState>(kBedKey, 3)
        .add<ev::AddObject>(MakeHeroine(false), kHeroineKey)
        .add<ev::SetHeroinePicture>(kPictureInBed)
        .add<ev::PlayMusic>(sound::kBgmClock)
        .add<ev::SetMosaic>(0);
    s.add<ev::ChangeBright>(255, 255, 255, 90)
        .add<ev::ChangeStageBright>(255, 255, 255, 90)
        .add<ev::Wait>(120);
    // Her mother knocks and speaks through the door.
    s.add<ev::PlaySoundA>(sound::kDoorKnock1)
        .add<ev::Wait>(40)
        .add<ev::SetMessage>(screen, false, kM1)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, false, kM2)
        .add<ev::SetMessage>(screen, false, kM3);
    // A slow speed of 5 makes the camera glide from the door to the bed instead of jumping.
    s.add<ev::SetStageBaseAdjustSpeed>(5).add<ev::SetFocusObjectIndex>(kBedKey).add<ev::Wait>(90);
    // She sits up from the dream, sick.
    s.add<ev::SetBedState>(kBedKey, 4)
        .add<ev::Wait>(10)
        .add<ev::SetBedState>(kBedKey, 5)
        .add<ev::Wait>(30)
        .add<ev::SetMessage>(screen, true, kM4)
        .add<ev::Wait>(20)
        .add<ev::SetBedState>(kBedKey, 6)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, false, kM5)
        .add<ev::Wait>(40)
        .add<ev::SetMessage>(screen, true, kM6)
        .add<ev::Wait>(20);
    // Out to the toilet, the screen dark.
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::PlaySoundA>(sound::kDoorOpen)
        .add<ev::Wait>(60)
        .add<ev::SetMessage>(screen, true, kM7);
    // Meanwhile the tray was brought in.
    s.add<ev::AddObject>(MakeTray(), kTrayKey)
        .add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetBedState>(kBedKey, 2)
        .add<ev::SetHeroinePicture>(kPictureStanding)
        .add<ev::SetHeroineState>(1)
        .add<ev::Wait>(30);
    // The tray, the standing pose and the camera snap were all set while the stage was black, so
    // her return reveals the tray without a visible jump.
    s.add<ev::PlaySoundA>(sound::kDoorClose)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(80);
    // The camera moves to the tray for kM9 and then back to her, so the player sees what she is
    // talking about.
    s.add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::SetMessage>(screen, true, kM8)
        .add<ev::SetFocusObjectIndex>(kTrayKey)
        .add<ev::Wait>(90)
        .add<ev::SetMessage>(screen, true, kM9)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::Wait>(60);
    // Nothing plays until the script is pushed here. Both branches of start end with a push.
    s.pushTo(screen.events);
}

bool Stage3Daytime::isInvestigable(int key) {
    // The tray key 100 lies beyond the map keys, so it is accepted separately from the room range
    // handed to IsRoomKeyByDay.
    return IsRoomKeyByDay(key, kLastMapKey, kWallClockKey) || key == kTrayKey;
}

// The television, laptop and tray each ask a question whose yes branch ends the day. Declining the
// television or laptop queues nothing, while declining the tray only shows kM14, so the day
// continues in every decline case.
void Stage3Daytime::investigate(int key, events::GameContext& screen) {
    switch (key) {
        case kTelevisionKey:
            screen.events.push(
                Question(screen, kP10, kLabelLook, TelevisionSequence(screen), kLabelLeave, {}));
            return;
        case kLaptopKey:
            screen.events.push(
                Question(screen, kP12, kLabelLook, LaptopSequence(screen), kLabelLeave, {}));
            return;
        // A braced block is needed because decline is declared inside a case label.
        case kTrayKey: {
            EventList decline;
            decline.push_back(std::make_unique<ev::SetMessage>(screen, true, kM14));
            screen.events.push(Question(screen, kP100, kLabelEat, BreakfastSequence(screen),
                                        kLabelNotEat, std::move(decline)));
            return;
        }
        default:
            // Any key with no text, such as the wall clock, falls through silently.
            if (const char* text = InvestigationText(key)) {
                screen.events.push(std::make_unique<ev::SetMessage>(screen, true, text));
            }
    }
}

// This sequence fades to black, moves her to the TV spot facing direction 0, switches the TV image
// on, and fades back in. It then turns the TV off, stands her up and faces her towards the bed
// before she goes to sleep.
EventList Stage3Daytime::TelevisionSequence(events::GameContext& screen) {
    Script s;
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::SetStageBaseAdjustSpeed>(100);
    // The move happens while the stage is dark, so the teleport is hidden. Speed 100 makes the
    // camera follow at once.
    s.add<ev::SetObjectPos>(kHeroineKey, 102, 0, 86)
        .add<ev::SetHeroineState>(3)
        .add<ev::SetHeroineDirection>(0)
        .add<ev::ChangeObjectImage>(kTelevisionKey, kTelevisionOn)
        .add<ev::Wait>(10);
    s.add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(180)
        .add<ev::SetMessage>(screen, true, kM10)
        .add<ev::Wait>(50);
    // The TV is switched off before she changes state, so the screen goes dark while she is still
    // seated.
    s.add<ev::ChangeObjectImage>(kTelevisionKey, kTelevisionOff)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineState>(1)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineDirection>(2)
        .add<ev::SetMessage>(screen, true, kM11)
        .add<ev::Wait>(30);
    AddGoingToSleep(s, screen);
    return s.take();
}

// This has the same shape as the television ending, with the sitting, shutting and standing steps
// taken from the shared helpers. The dizzy line kM10 is reused for both.
EventList Stage3Daytime::LaptopSequence(events::GameContext& screen) {
    Script s;
    AddSitDownAtLaptop(s, kHeroineKey, kLaptopKey, kLaptopInUse);
    s.add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(180)
        .add<ev::SetMessage>(screen, true, kM10)
        .add<ev::Wait>(50);
    AddShutLaptop(s, kLaptopKey, kLaptopClosed);
    AddStandUpFromDesk(s, kHeroineKey);
    s.add<ev::SetMessage>(screen, true, kM11).add<ev::Wait>(20);
    AddGoingToSleep(s, screen);
    return s.take();
}

// Eating the breakfast. The flag and the tray's removal come after the
// switch to the night, so they act on the night: it learns she ate, and its
// own tray is gone.
EventList Stage3Daytime::BreakfastSequence(events::GameContext& screen) {
    Script s;
    s.add<ev::SetMessage>(screen, true, kM12)
        .add<ev::Wait>(20)
        .add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60);
    // States 14 to 17 form her eating sequence. The half-eaten image is set during the first lit
    // hold.
    s.add<ev::SetHeroineState>(14)
        .add<ev::SetHeroineDirection>(1)
        .add<ev::SetObjectPos>(kHeroineKey, 125, 0, 156)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(110);
    s.add<ev::SetHeroineState>(15)
        .add<ev::ChangeObjectImage>(kTrayKey, kTrayHalfEaten)
        .add<ev::Wait>(90)
        .add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60);
    // The tray becomes empty during the second blackout, so the player never sees it go from
    // half-eaten to empty.
    s.add<ev::ChangeObjectImage>(kTrayKey, kTrayEmpty)
        .add<ev::SetHeroineState>(16)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(90)
        .add<ev::SetMessage>(screen, true, kM13)
        .add<ev::Wait>(20);
    // She returns to state 1 and a spot near the table, facing the bed, before going to sleep.
    s.add<ev::SetHeroineState>(17)
        .add<ev::Wait>(40)
        .add<ev::SetHeroineState>(1)
        .add<ev::SetObjectPos>(kHeroineKey, 116, 0, 131)
        .add<ev::SetHeroineDirection>(2)
        .add<ev::Wait>(10)
        .add<ev::SetMessage>(screen, true, kM11)
        .add<ev::Wait>(20);
    AddGoingToSleep(s, screen);
    // Moving these two events above AddGoingToSleep would set the flag and erase the tray on this
    // day stage instead.
    s.add<ev::SetStageFlag>(kBreakfastFlag, 1).add<ev::EraseObject>(kTrayKey);
    return s.take();
}

// This list must be kept by hand: a new line constant that is not added here escapes the layout
// checks. kD10, kD12 and kD13 do not exist, so they are not listed.
std::vector<const char*> Stage3Daytime::WrittenLines() {
    return {kM1,  kM2,  kM3,  kM4,  kM5,  kM6,  kM7,  kM8,  kM9,  kM10, kM11, kM12,
            kM13, kM14, kM15, kM16, kD0,  kD1,  kD2,  kD3,  kD4,  kD5,  kD6,  kD7,
            kD8,  kD9,  kD11, kD14, kD15, kD16, kD17, kD18, kP10, kP12, kP100};
}

}  // namespace stories
