/*
 * Runs day four in the heroine's room. start plays either a short getting-up sequence on retry or
 * the full waking scene with her mother at the door. After that, investigate handles clicks. The
 * box and the phone each set one alarm flag, kClockAlarmFlag and kPhoneAlarmFlag, and each picks
 * its lines from whether the other alarm is already set. The laptop question ends the day.
 * laptopSequence reads both flags to choose between going to bed and nodding off at the desk. It
 * then switches to the night stage and queues the prepared alarm objects after that switch.
 */
#include "stories/stage4_daytime.h"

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

// ---- Script: day 4, morning -------------------------------------------------

// She wakes from the nightmare; her mother speaks through the door.
constexpr const char* kO1 = "$<FPC:2>はぁっ……はぁ……はぁ……。";
constexpr const char* kO2 = "$<FPC:2>また……。どうして、こわい夢ばっかり見るの……？";
constexpr const char* kO3 = "$<COLOR:120,60,60>……美月？";
constexpr const char* kO4 = "$<COLOR:120,60,60>なんだか、うなされてたみたいだけど……大丈夫？";
constexpr const char* kO5 = "$<FPC:2>……うん。大丈夫、だよ。";
constexpr const char* kO6 = "$<COLOR:120,60,60>……そう。";
constexpr const char* kO7 = "$<FPC:2>$<COLOR:120,60,60>何かあったら、すぐにお母さんに言うのよ。";
constexpr const char* kO8 = "$<FPC:2>……。";
constexpr const char* kO9 = "$<FPC:2>どうしたら、夢を見ないですむんだろう……。";
constexpr const char* kO10 = "$<FPC:2>わたしに、何ができるのかな……。";

// The alarm clock in the moving box.
constexpr const char* kC1 = "$<COLOR:100,100,120>……目覚まし時計が、入ってる。";
// The a-lines are for when the other alarm is not yet set and the b-lines for when it is; the same
// holds for kH2a/kH2b and kH4a/kH4b.
constexpr const char* kC2a = "そうだ……眠らなければ、夢も見ないよね。";
constexpr const char* kC2b = "スマホのアラームに、これもあれば……きっと、完璧だよね。";
constexpr const char* kC3 = "アラームを、セットして……と。";
constexpr const char* kC4a = "でも……これだけで、ちゃんと起きられるかな……。";
constexpr const char* kC4b = "……よし。これで、大丈夫。";

// The phone: its alarm, and later a mail.
constexpr const char* kH1 = "わたしのスマホ。$<N>……いつの間にか、電源が切れてる。";
constexpr const char* kH2a = "$<FPC:2>……そうだ。眠らなければ、いいんだ。";
constexpr const char* kH2b = "$<FPC:2>スマホのアラームも、使えるよね。";
constexpr const char* kH3 = "電源を入れて……アラームを、オンに……と。";
constexpr const char* kH4a = "$<FPC:2>でも……これだけじゃ、起きられないかも……。";
constexpr const char* kH4b = "……うん。これで、大丈夫。";
constexpr const char* kH5 = "……っ！";
constexpr const char* kH6 = "$<COLOR:120,120,150>〔前の学校の友だちから、メールが届いている。〕";
constexpr const char* kH7 = "$<FPC:2>……。";

// The laptop, and how the day ends.
constexpr const char* kL1 = "今夜は……絶対に、眠らない。";
constexpr const char* kL2 = "$<FPC:2>うっ……。$<N>頭が、痛い……。";
constexpr const char* kL3 = "$<FPC:2>……少し、ベッドで休もう……。";
constexpr const char* kL4 = "……。";
constexpr const char* kL5 = "$<FPC:2>お願い……。今夜は、夢を見ませんように……。";

// What she says about each thing in the room (the laptop asks P12; the phone
// and the box have their own scenes; the wall clock does not react).
constexpr const char* kD0b = "引っ越しの段ボール箱。ほかに、使えそうな物はない。";
constexpr const char* kD1 = "ドア。$<N>……今日も、部屋から出る気になれない。";
constexpr const char* kD2 = "勉強机。$<N>学校のプリントが、たまっていく一方……。";
constexpr const char* kD3 = "本棚。$<N>今は、本を読む気分じゃない。";
constexpr const char* kD4 = "タンス。$<N>服がしまってある。";
constexpr const char* kD5 = "小さい頃から一緒のお人形。$<N>……じっと、こっちを見てる気がする。";
constexpr const char* kD6 = "小さなテーブル。$<N>パソコンが置いてある。";
constexpr const char* kD7 = "お気に入りのクッション。$<N>ぎゅっとすると、少し落ち着く。";
constexpr const char* kD8 = "クローゼット。$<N>制服がかかったままになってる。";
constexpr const char* kD9 = "テレビ台。$<N>ゲーム機のコードが絡まってる。";
constexpr const char* kD10 = "テレビ。$<N>今日は、見る気になれない。";
constexpr const char* kD11 = "ゴミ箱。$<N>そろそろ、捨てに行かなきゃ。";
constexpr const char* kD14 = "電気のスイッチ。$<N>今夜は、つけたままにしておこうかな。";
constexpr const char* kD15 = "学校のカバン。$<N>……しばらく、開けてもいない。";
constexpr const char* kD16 = "もうひとつのクローゼット。$<N>季節外れの服がしまってある。";
constexpr const char* kD17 = "ベッド。$<N>まだ寝る時間じゃないし……今は、横になりたくない。";
constexpr const char* kD100 = "目覚まし時計。$<N>アラームは、ちゃんとセットしてある。";

constexpr const char* kP12 = "ノートパソコン。$<N>気晴らしに、少し見てみようかな？";
constexpr const char* kLabelLook = "見る";
constexpr const char* kLabelLeave = "やめておく";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\1.mls";
constexpr const char* kLaptopInUse = "data\\images\\object\\obj-pc-2.png";
constexpr const char* kLaptopClosed = "data\\images\\object\\obj-pc-1.png";
constexpr const char* kClockPicture = "data\\images\\object\\obj-clock-2-a.png";
constexpr const char* kClockAnimation = "data\\images\\object\\obj-clock-2.anim";
constexpr const char* kPhonePicture = "data\\images\\object\\obj-phone.png";

constexpr int kBoxKey = 0;
constexpr int kDoorKey = 1;
constexpr int kLaptopKey = 12;
constexpr int kWallClockKey = 13;
constexpr int kBedKey = 17;
constexpr int kPhoneKey = 18;
// Same value as kPhoneKey; sizes the text table to 19 slots for keys 0 to 18.
constexpr int kLastMapKey = 18;
// The daytime and the night clock both use key 100, so kD100 answers for the clock boxSequence
// places.
constexpr int kClockKey = 100;
constexpr int kNightPhoneKey = 101;
constexpr int kHeroineKey = 500;
// The stage laptopSequence switches to at the end of the day.
constexpr int kNightStage = 12;

constexpr int kPictureStanding = 7;
constexpr int kPictureInBed = 12;
constexpr int kPictureDowncast = 14;

// Key 100 is checked before the range test because it lies outside the table. Slots 0, 12, 13 and
// 18 are null because investigate handles those keys in their own cases. E.g. key 5 gives kD5, and
// key 19 gives nullptr and no message.
const char* InvestigationText(int key) {
    static constexpr std::array<const char*, kLastMapKey + 1> texts = {
        nullptr, kD1,  kD2,     kD3,     kD4,  kD5,  kD6,  kD7,  kD8,    kD9,
        kD10,    kD11, nullptr, nullptr, kD14, kD15, kD16, kD17, nullptr};
    if (key == kClockKey)
        return kD100;
    if (key < 0 || key > kLastMapKey)
        return nullptr;
    return texts[key];
}

// retry only changes the starting state, 1 instead of 0; position, facing, outfit and base are the
// same.
std::unique_ptr<scene::Heroine> MakeHeroine(bool retry) {
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {135, 0, 34};
    heroine->direction = 2;
    heroine->outfitFlag = true;
    heroine->base = {23, 45};
    heroine->frameCount = 0;
    heroine->state = retry ? 1 : 0;
    return heroine;
}

}  // namespace

Stage4Daytime::Stage4Daytime(std::uint8_t retry) : stage::Stage(kMap), retryFlag(retry) {}

// The daytime clock, added by boxSequence at kClockKey once she takes it from the box.
std::unique_ptr<scene::ImageObject> Stage4Daytime::MakeClock() {
    auto clock = std::make_unique<scene::ImageObject>(kClockPicture);
    clock->pos = {107, 10, 115};
    clock->size = {2, 8, 5};
    clock->base = {40, 43};
    return clock;
}

std::unique_ptr<scene::ImageObject> Stage4Daytime::MakeNightPhone() {
    auto phone = std::make_unique<scene::ImageObject>(kPhonePicture);
    phone->pos = {135, 21, 164};
    phone->size = {2, 2, 3};
    phone->base = {6, 7};
    return phone;
}

// The night clock: a different spot and an animated object with animation off; laptopSequence adds
// it after SetStage.
std::unique_ptr<scene::AnimObject> Stage4Daytime::MakeNightClock() {
    auto clock = std::make_unique<scene::AnimObject>(kClockAnimation);
    clock->pos = {88, 10, 92};
    clock->size = {2, 8, 5};
    clock->base = {40, 43};
    clock->animationFlag = false;
    return clock;
}

void Stage4Daytime::start(events::GameContext& screen) {
    Script s;
    // On retry the waking, the mother and getting up are all skipped; only the heroine and
    // AddBackOnHerFeet are queued.
    if (retryFlag) {
        s.add<ev::AddObject>(MakeHeroine(true), kHeroineKey);
        AddBackOnHerFeet(s, kHeroineKey, kPictureStanding);
        s.pushTo(screen.events);
        return;
    }

    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetBedState>(kBedKey, 3)
        .add<ev::AddObject>(MakeHeroine(false), kHeroineKey)
        .add<ev::SetHeroinePicture>(kPictureInBed)
        .add<ev::SetFocusObjectIndex>(kBedKey)
        .add<ev::PlayMusic>(sound::kBgmClock)
        .add<ev::SetMosaic>(0);
    // Fade in over 90 frames, then 120 + 60 = 180 frames pass before she wakes.
    s.add<ev::ChangeBright>(255, 255, 255, 90)
        .add<ev::ChangeStageBright>(255, 255, 255, 90)
        .add<ev::Wait>(120)
        .add<ev::Wait>(60);
    // She wakes up with a start.
    AddWakeWithAStart(s, screen, kBedKey, kO1, kO2);
    // Her mother at the door.
    s.add<ev::PlaySoundA>(sound::kDoorKnock1)
        .add<ev::Wait>(40)
        .add<ev::SetFocusObjectIndex>(kDoorKey)
        .add<ev::SetStageBaseAdjustSpeed>(7)
        .add<ev::Wait>(80)
        .add<ev::SetMessage>(screen, false, kO3)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, false, kO4)
        .add<ev::Wait>(50)
        .add<ev::SetMessage>(screen, true, kO5)
        .add<ev::Wait>(50)
        .add<ev::SetMessage>(screen, false, kO6)
        .add<ev::SetMessage>(screen, false, kO7)
        .add<ev::Wait>(30);
    s.add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::SetFocusObjectIndex>(kBedKey)
        .add<ev::Wait>(90)
        .add<ev::SetMessage>(screen, true, kO8)
        .add<ev::Wait>(40);
    // She gets up.
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetBedState>(kBedKey, 2)
        .add<ev::SetHeroinePicture>(kPictureStanding)
        .add<ev::SetHeroineState>(1)
        .add<ev::Wait>(30)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(80);
    s.add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::SetMessage>(screen, true, kO9)
        .add<ev::Wait>(40)
        .add<ev::SetMessage>(screen, true, kO10);
    s.pushTo(screen.events);
}

bool Stage4Daytime::isInvestigable(int key) {
    return IsRoomKeyByDay(key, kLastMapKey, kWallClockKey) || key == kClockKey;
}

void Stage4Daytime::investigate(int key, events::GameContext& screen) {
    switch (key) {
        case kBoxKey:
            // The box offers the clock only until kClockAlarmFlag is 1. boxSequence sets that flag
            // with a queued SetStageFlag, so it becomes 1 only when that event plays.
            if (stageFlags[kClockAlarmFlag] == 1) {
                screen.events.push(std::make_unique<ev::SetMessage>(screen, true, kD0b));
            } else {
                screen.events.pushAll(boxSequence(screen));
            }
            return;
        case kLaptopKey: {
            // Branch order matches the labels: laptopSequence for look, and an empty list for
            // leave, which queues nothing. The laptop sequence is built at the click, so both
            // flags are read now.
            std::vector<EventList> branches;
            branches.push_back(laptopSequence(screen));
            branches.emplace_back();
            screen.events.push(std::make_unique<ev::SetSelection>(
                screen, true, std::vector<std::string>{kLabelLook, kLabelLeave},
                std::move(branches), kP12));
            return;
        }
        case kPhoneKey:
            if (stageFlags[kPhoneAlarmFlag] == 0) {
                // The alarm counts as on from the click: the lines that follow
                // and the laptop read it before the script has run.
                EventList lines = phoneSequence(screen);
                // phoneSequence is already built and reads only kClockAlarmFlag, so setting the
                // phone flag here does not change its lines.
                stageFlags[kPhoneAlarmFlag] = 1;
                screen.events.pushAll(std::move(lines));
            } else {
                // Every later phone click gets this mail scene; it sets no flags.
                Script s;
                s.add<ev::SetMessage>(screen, true, kH5)
                    .add<ev::SetMessage>(screen, false, kH6)
                    .add<ev::Wait>(20)
                    .add<ev::SetHeroinePicture>(kPictureDowncast)
                    .add<ev::SetMessage>(screen, true, kH7)
                    .add<ev::Wait>(20)
                    .add<ev::SetHeroinePicture>(kPictureStanding);
                s.pushTo(screen.events);
            }
            return;
        // The wall clock is accepted by isInvestigable but gives no reaction.
        case kWallClockKey:
            return;
        default:
            if (const char* text = InvestigationText(key)) {
                screen.events.push(std::make_unique<ev::SetMessage>(screen, true, text));
            }
            return;
    }
}

// She finds the alarm clock, puts it on the table and sets it.
EventList Stage4Daytime::boxSequence(events::GameContext& screen) {
    // E.g. phone done first gives kC2b and kC4b; box first gives kC2a and kC4a. Either way the
    // sequence ends by setting kClockAlarmFlag.
    const bool phoneReady = stageFlags[kPhoneAlarmFlag] == 1;
    Script s;
    s.add<ev::SetMessage>(screen, false, kC1)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, phoneReady ? kC2b : kC2a);
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::AddObject>(MakeClock(), kClockKey)
        .add<ev::SetObjectPos>(kHeroineKey, 107, 0, 134)
        .add<ev::SetHeroineDirection>(1)
        .add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::Wait>(10)
        .add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(80);
    s.add<ev::SetMessage>(screen, true, kC3)
        .add<ev::Wait>(20)
        .add<ev::PlaySoundA>(sound::kSwitchOn)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, phoneReady ? kC4b : kC4a)
        .add<ev::SetStageFlag>(kClockAlarmFlag, 1);
    return s.take();
}

// She switches the phone on and turns its alarm on.
EventList Stage4Daytime::phoneSequence(events::GameContext& screen) {
    // Reads only the clock flag; the caller sets kPhoneAlarmFlag itself. With the clock done first
    // she says kH2b and kH4b.
    const bool clockReady = stageFlags[kClockAlarmFlag] == 1;
    Script s;
    s.add<ev::SetMessage>(screen, true, kH1)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, clockReady ? kH2b : kH2a)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, kH3)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, clockReady ? kH4b : kH4a);
    return s.take();
}

// The rest of the day at the laptop. Without an alarm she gives in to a
// headache and goes to bed; with one she means to stay up and nods off at
// the desk. The alarms she prepared are put into the night.
EventList Stage4Daytime::laptopSequence(events::GameContext& screen) {
    // E.g. phone only: kL1, then the desk path, then the night with just the phone object.
    // Neither: headache, bed, and no objects carried over.
    const bool phone = stageFlags[kPhoneAlarmFlag] == 1;
    const bool clock = stageFlags[kClockAlarmFlag] == 1;
    Script s;
    if (phone || clock) {
        s.add<ev::Wait>(20).add<ev::SetMessage>(screen, true, kL1).add<ev::Wait>(20);
    }
    AddSitDownAtLaptop(s, kHeroineKey, kLaptopKey, kLaptopInUse);
    s.add<ev::ChangeStageBright>(255, 255, 255, 60).add<ev::Wait>(140);
    if (!phone && !clock) {
        s.add<ev::SetMessage>(screen, true, kL2).add<ev::Wait>(50);
        AddShutLaptop(s, kLaptopKey, kLaptopClosed);
        AddStandUpFromDesk(s, kHeroineKey);
        s.add<ev::SetMessage>(screen, true, kL3).add<ev::Wait>(20);
        AddLieDownInBed(s, screen, kBedKey, kL4, kL5);
    } else {
        // Hours at the desk; at last she nods off where she sits.
        s.add<ev::ChangeStageBright>(0, 0, 0, 60)
            .add<ev::Wait>(60)
            .add<ev::ChangeStageBright>(255, 255, 255, 60)
            .add<ev::Wait>(140)
            .add<ev::ChangeStageBright>(0, 0, 0, 60)
            .add<ev::Wait>(90)
            .add<ev::SetHeroineState>(19)
            .add<ev::SetHeroineDirection>(2)
            .add<ev::ChangeStageBright>(255, 255, 255, 60)
            .add<ev::Wait>(180);
    }
    AddFadeIntoSleep(s);
    s.add<ev::SetStage>(kNightStage);
    // These run on the night, before its own opening.
    if (phone)
        s.add<ev::AddObject>(MakeNightPhone(), kNightPhoneKey);
    // Each object is added only if its flag is 1 when the laptop is chosen.
    if (clock)
        s.add<ev::AddObject>(MakeNightClock(), kClockKey);
    return s.take();
}

// 48 entries; must list every message constant above, kP12 included.
std::vector<const char*> Stage4Daytime::WrittenLines() {
    return {kO1,  kO2, kO3,  kO4,  kO5,  kO6,  kO7,  kO8,  kO9,  kO10, kC1,   kC2a,
            kC2b, kC3, kC4a, kC4b, kH1,  kH2a, kH2b, kH3,  kH4a, kH4b, kH5,   kH6,
            kH7,  kL1, kL2,  kL3,  kL4,  kL5,  kD0b, kD1,  kD2,  kD3,  kD4,   kD5,
            kD6,  kD7, kD8,  kD9,  kD10, kD11, kD14, kD15, kD16, kD17, kD100, kP12};
}

}  // namespace stories
