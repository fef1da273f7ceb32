/*
 * Runs day 1's morning as queued event scripts. start pushes either the full wake-up scene or, on
 * a retry, a short fade-in with her already standing. investigate answers clicks on room objects.
 * The laptop offers a choice whose first branch spends the day there and ends with SetStage to the
 * night; every other investigable key shows one line from a table indexed by key.
 */
#include "stories/stage1_daytime.h"

#include <array>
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
#include "scene/heroine.h"
#include "stories/script.h"
#include "stories/shared_steps.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: day 1, morning -------------------------------------------------

// A knock; she does not answer.
constexpr const char* kM1 = "……。";
// Her mother, through the closed door.
constexpr const char* kM2 =
    "$<COLOR:120,60,60>学校には、今日もお休みしますって$<N>"
    "連絡しておいたからね。";
constexpr const char* kM3 = "$<FPC:2>……学校、行きたくないな……。";

// The two tutorial lines are queued last in start and are left out of WrittenLines.
constexpr const char* kT1 =
    "$<COLOR:120,120,150>〔部屋の中をクリックすることで、その場所まで移動できます。〕";
constexpr const char* kT2 =
    "$<COLOR:120,120,150>〔調べられる物の近くに行ってクリックすることで調べられます。$<N>"
    "調べられる物は、カーソルを合わせるか右クリックを押した時に[！]マークが出ます。〕";

// The day spent at the laptop.
constexpr const char* kL1 = "あ……もう、こんな時間。";
constexpr const char* kL2 = "そろそろ、お風呂に入ろうかな。";
constexpr const char* kL3 = "$<FPC:2>あれ……？　なんだか、急に……すごく、眠い……。";

// What she says about each thing in the room (key 12, the laptop, asks P12
// instead; key 13, the wall clock, does not react).
constexpr const char* kD0 =
    "引っ越してきた時の段ボール。$<N>まだ開けてない箱が、いくつか残ってる。";
constexpr const char* kD1 = "……今は、部屋から出たくない。";
constexpr const char* kD2 = "勉強机。$<N>教科書は、ずっと閉じたまま。";
constexpr const char* kD3 = "本棚。$<N>好きな小説は、もう何回も読んじゃった。";
constexpr const char* kD4 = "タンス。$<N>服がしまってある。";
constexpr const char* kD5 = "小さい頃から一緒のお人形。$<N>なんとなく、捨てられないでいる。";
constexpr const char* kD6 = "小さなテーブル。$<N>いつもここで、パソコンを使ってる。";
constexpr const char* kD7 = "お気に入りのクッション。$<N>ふかふかしてる。";
constexpr const char* kD8 = "クローゼット。$<N>制服がかかったままになってる。";
constexpr const char* kD9 = "テレビ台。$<N>ゲーム機のコードが絡まってる。";
constexpr const char* kD10 = "テレビ。$<N>お昼の番組は、あんまりおもしろくない。";
constexpr const char* kD11 = "ゴミ箱。$<N>そろそろ、捨てに行かなきゃ。";
constexpr const char* kD14 = "電気のスイッチ。$<N>まだ明るいし、消さなくていいかな。";
constexpr const char* kD15 = "学校のカバン。$<N>……しばらく、開けてもいない。";
constexpr const char* kD16 = "もうひとつのクローゼット。$<N>季節外れの服がしまってある。";
constexpr const char* kD17 = "ベッド。$<N>まだ、寝るような時間じゃない。";
constexpr const char* kD18 = "わたしのスマホ。$<N>……誰からも、連絡は来てない。";

// Prompt of the laptop choice; the first label runs LaptopSequence, the second runs nothing.
constexpr const char* kP12 = "ノートパソコン。$<N>少し、ネットでも見ようかな？";
constexpr const char* kLabelLook = "見る";
constexpr const char* kLabelLeave = "やめておく";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\1.mls";
constexpr const char* kLaptopInUse = "data\\images\\object\\obj-pc-2.png";

// readMap keys each OBJ line by the object count at the time it is added. 500 is the key the
// heroine is added under in start.
constexpr int kHeroineKey = 500;
constexpr int kDoorKey = 1;
constexpr int kLaptopKey = 12;
constexpr int kWallClockKey = 13;
constexpr int kLastMapKey = 18;
// Stage number handed to SetStage at the end of LaptopSequence.
constexpr int kNightStage = 1;

constexpr int kPictureStanding = 7;
constexpr int kPictureSeated = 12;

const char* InvestigationText(int key) {
    // Indexed directly by key, 0 to 18. The laptop (12) and the wall clock (13) have no entry
    // because investigate handles them before this lookup. Out-of-range keys also give nullptr.
    static constexpr std::array<const char*, kLastMapKey + 1> texts = {
        kD0,  kD1,  kD2,     kD3,     kD4,  kD5,  kD6,  kD7,  kD8, kD9,
        kD10, kD11, nullptr, nullptr, kD14, kD15, kD16, kD17, kD18};
    if (key < 0 || key > kLastMapKey)
        return nullptr;
    return texts[key];
}

std::unique_ptr<scene::Heroine> MakeHeroine(bool retry) {
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->outfitFlag = true;
    heroine->frameCount = 0;
    heroine->base = {23, 45};
    // A retry starts her standing at (135,0,34) facing direction 2. That is the spot a fresh
    // morning walks her to with MoveHeroine(135, 34) from (140,0,34).
    if (retry) {
        heroine->pos = {135, 0, 34};
        heroine->state = 1;
        heroine->direction = 2;
    } else {
        heroine->pos = {140, 0, 34};
        heroine->state = 3;
        heroine->direction = 1;
    }
    return heroine;
}

// She spends the rest of the day at the laptop, gets up for a bath and falls
// asleep on the spot; the night begins.
EventList LaptopSequence(events::GameContext& screen) {
    Script s;
    AddSitDownAtLaptop(s, kHeroineKey, kLaptopKey, kLaptopInUse);
    // AddSitDownAtLaptop leaves the room black, so it comes back up here. The day then passes as a
    // 180-frame hold, a 60-frame fade to black, 70 frames dark and a fade back in.
    s.add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(180)
        .add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(70)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(60);
    s.add<ev::SetMessage>(screen, true, kL1)
        .add<ev::Wait>(15)
        .add<ev::SetMessage>(screen, true, kL2);
    AddStandUpFromDesk(s, kHeroineKey);
    // She walks from the desk to (100,87) and is set to state 18 before the sleep fade.
    s.add<ev::MoveHeroine>(100, 87).add<ev::Wait>(20);
    s.add<ev::SetMessage>(screen, true, kL3)
        .add<ev::Wait>(20)
        .add<ev::SetHeroineState>(18)
        .add<ev::Wait>(70);
    AddFadeIntoSleep(s);
    s.add<ev::SetStage>(kNightStage);
    return s.take();
}

}  // namespace

// The day and the night of stage 1 load the same map path, so their map keys refer to the same
// pieces.
Stage1Daytime::Stage1Daytime(std::uint8_t retry) : stage::Stage(kMap), retryFlag(retry) {}

void Stage1Daytime::start(events::GameContext& screen) {
    Script s;
    // A retry skips the knocks and dialogue: she appears standing (picture 7), and the queue ends
    // after the fade-in.
    if (retryFlag) {
        s.add<ev::AddObject>(MakeHeroine(true), kHeroineKey);
        s.add<ev::SetStageBaseAdjustSpeed>(100)
            .add<ev::SetHeroinePicture>(kPictureStanding)
            .add<ev::SetFocusObjectIndex>(kHeroineKey)
            .add<ev::PlayMusic>(sound::kBgmClock);
        s.add<ev::ChangeBright>(255, 255, 255, 60)
            .add<ev::ChangeStageBright>(255, 255, 255, 60)
            .add<ev::Wait>(90);
        s.add<ev::SetStageBaseAdjustSpeed>(7);
        s.pushTo(screen.events);
        return;
    }

    // A fresh morning starts her seated (picture 12). It runs the knocks, her mother's line with
    // the view on the door, and her getting up before the two tutorial lines.
    s.add<ev::AddObject>(MakeHeroine(false), kHeroineKey);
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetHeroinePicture>(kPictureSeated)
        .add<ev::PlayMusic>(sound::kBgmClock);
    s.add<ev::ChangeBright>(255, 255, 255, 60)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(90)
        .add<ev::SetStageBaseAdjustSpeed>(7);
    // Someone knocks; she does not answer.
    s.add<ev::PlaySoundA>(sound::kDoorKnock1)
        .add<ev::Wait>(30)
        .add<ev::SetMessage>(screen, true, kM1)
        .add<ev::Wait>(40)
        .add<ev::PlaySoundA>(sound::kDoorKnock1)
        .add<ev::Wait>(30);
    // Her mother speaks through the door.
    s.add<ev::SetFocusObjectIndex>(kDoorKey)
        .add<ev::Wait>(60)
        .add<ev::SetMessage>(screen, false, kM2)
        .add<ev::Wait>(20)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::Wait>(120)
        .add<ev::SetMessage>(screen, true, kM3)
        .add<ev::Wait>(30);
    // She gets up and the player takes over.
    s.add<ev::SetHeroinePicture>(kPictureStanding)
        .add<ev::SetHeroineState>(1)
        .add<ev::MoveHeroine>(135, 34)
        .add<ev::Wait>(15);
    s.add<ev::SetMessage>(screen, false, kT1).add<ev::SetMessage>(screen, false, kT2);
    s.pushTo(screen.events);
}

bool Stage1Daytime::isInvestigable(int key) {
    // Every map key except the wall clock passes, including the laptop, which investigate answers
    // with a choice.
    return IsRoomKeyByDay(key, kLastMapKey, kWallClockKey);
}

void Stage1Daytime::investigate(int key, events::GameContext& screen) {
    // The laptop's choice is built on each click, with LaptopSequence as branch 0 and an empty
    // branch 1 for leaving.
    if (key == kLaptopKey) {
        std::vector<EventList> branches;
        branches.push_back(LaptopSequence(screen));
        branches.emplace_back();
        screen.events.push(std::make_unique<ev::SetSelection>(
            screen, true, std::vector<std::string>{kLabelLook, kLabelLeave}, std::move(branches),
            kP12));
        return;
    }
    // isInvestigable already turns key 13 away; this return keeps the clock silent even if it is
    // called for it.
    if (key == kWallClockKey)
        return;
    // Keys with no text, including any beyond 18, queue nothing.
    if (const char* text = InvestigationText(key)) {
        screen.events.push(std::make_unique<ev::SetMessage>(screen, true, text));
    }
}

std::vector<const char*> Stage1Daytime::WrittenLines() {
    // Lists 24 lines: the mother, laptop and room lines plus the laptop prompt. kT1 and kT2 are
    // not listed.
    return {kM1, kM2, kM3, kL1, kL2,  kL3,  kD0,  kD1,  kD2,  kD3,  kD4,  kD5,
            kD6, kD7, kD8, kD9, kD10, kD11, kD14, kD15, kD16, kD17, kD18, kP12};
}

}  // namespace stories
