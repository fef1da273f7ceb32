/*
 * Builds day 2 as scripted event lists pushed onto the screen's event queue. `start` picks between
 * a short restart scene when `retryFlag` is set and the full sequence of waking, the knock and the
 * bath; both end with the bed in state 2 and the heroine in state 1. `investigate` reads two stage
 * flags, evening and pot lit, to choose each object's text or sequence. The laptop sequence sets
 * the evening flag; after that the desk can find the pot, which sets the lit flag.
 * `bedtimeSequence` switches to the night stage and adds the pot there unlit if it was found.
 * Every line is a named constant so `WrittenLines` can hand them all to layout checks.
 */
#include "stories/stage2_daytime.h"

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
#include "scene/picture_objects.h"
#include "stories/shared_steps.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: day 2 ------------------------------------------------------------

// She wakes in bed from a nightmare.
constexpr const char* kM1 = "はぁ……はぁ……っ。";
constexpr const char* kM2 = "こわい、夢……。";
constexpr const char* kM3 =
    "$<COLOR:100,100,120>なにか、すごく恐ろしい夢を見ていた気がする。$<N>"
    "でも、どんな夢だったのか……思い出せない。";
// A knock, and her mother through the door.
constexpr const char* kM4 = "ひゃっ……！";
constexpr const char* kM5 =
    "$<COLOR:120,60,60>朝ごはん、ここに置いておくからね。$<N>"
    "食べ終わったら、お盆はドアの外に出しておいて。";
constexpr const char* kM6 = "はぁ……。まだ、胸がどきどきしてる……。";
constexpr const char* kM7 =
    "汗で、服がびっしょり……。$<N>そういえば昨日、お風呂に入ってないんだ……。";
constexpr const char* kM8 = "……お風呂、入ってこよう。";

// The day spent at the laptop.
constexpr const char* kL1 = "あ……もう、外が真っ暗。";
constexpr const char* kL2 = "そろそろ、寝る時間かな。";

// Finding the aroma pot in the desk.
constexpr const char* kA1 = "そうだ……。机の引き出しに、しまってたはず……。";
constexpr const char* kA2 = "……あった。";
constexpr const char* kA3 =
    "$<COLOR:100,100,120>やわらかい香りが、ゆっくりと部屋に広がっていく……。";

// The evening advert.
constexpr const char* kV1 = "テレビで、コマーシャルをやってる。$<N>……アロマポット？";
constexpr const char* kV2 =
    "$<COLOR:40,80,40>やさしい香りにつつまれて、朝までぐっすり。$<N>"
    "おやすみアロマポット、好評発売中！";
constexpr const char* kV3 = "これ……この前、お母さんが買ってくれたのと同じだ。";
constexpr const char* kV4 = "これを使えば、もうこわい夢を見なくてすむかな……。";
constexpr const char* kV5 = "どこにしまったんだっけ……？";

// Bedtime.
constexpr const char* kZ1 = "$<FPC:2>今日は、こわい夢を見ませんように……。";

// What she says about each thing in the room.
constexpr const char* kD0 = "引っ越しの段ボール。$<N>……今日も、開ける気になれない。";
constexpr const char* kD1 = "……今は、部屋から出たくない。";
constexpr const char* kD2 = "勉強机。$<N>引き出しには、いろんな物がしまってある。";
constexpr const char* kD3 = "本棚。$<N>新しい本、買ってもらおうかな。";
constexpr const char* kD4 = "タンス。$<N>着替えは、ここに入ってる。";
constexpr const char* kD5 = "小さい頃から一緒のお人形。$<N>……今日は、なんだか目が合う気がする。";
constexpr const char* kD6 = "小さなテーブル。$<N>パソコンは、いつもここで使ってる。";
constexpr const char* kD7 = "お気に入りのクッション。$<N>抱きしめると、少し落ち着く。";
constexpr const char* kD8 = "クローゼット。$<N>制服が、かかったまま。";
constexpr const char* kD9 = "テレビ台。$<N>リモコンは、ここに置いてある。";
constexpr const char* kD10 = "テレビ。$<N>今は消えてる。見たい番組も、特にない。";
constexpr const char* kD11 = "ゴミ箱。$<N>朝ごはんの包み紙が入ってる。";
constexpr const char* kD12 = "ノートパソコン。$<N>今日はもう、じゅうぶん使ったかな。";
constexpr const char* kD14 = "電気のスイッチ。$<N>まだ、消さなくていいかな。";
constexpr const char* kD15 = "学校のカバン。$<N>……もう三日も、開けてない。";
constexpr const char* kD16 = "もうひとつのクローゼット。$<N>季節外れの服がしまってある。";
constexpr const char* kD17 = "ベッド。$<N>まだ、寝るには早いよね。";
constexpr const char* kD18 = "わたしのスマホ。$<N>……今日も、誰からも連絡はない。";
constexpr const char* kD100 = "アロマポット。$<N>いい香り……。なんだか、ほっとする。";

constexpr const char* kP12 = "ノートパソコン。$<N>今日も、ネットでも見ようかな？";
constexpr const char* kP17 = "ベッド。$<N>……そろそろ、寝ようかな？";
constexpr const char* kLabelLook = "見る";
constexpr const char* kLabelLeave = "やめておく";
constexpr const char* kLabelSleep = "寝る";
constexpr const char* kLabelNotYet = "まだ寝ない";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\1.mls";
constexpr const char* kLaptopInUse = "data\\images\\object\\obj-pc-2.png";
constexpr const char* kLaptopShut = "data\\images\\object\\obj-pc-1.png";
constexpr const char* kTelevisionAdvert = "data\\images\\object\\obj-television-1b.png";
constexpr const char* kPotLit = "data\\images\\object\\obj-aroma-on.png";
constexpr const char* kPotUnlit = "data\\images\\object\\obj-aroma-off.png";

constexpr int kHeroineKey = 500;
constexpr int kDoorKey = 1;
constexpr int kDeskKey = 2;
constexpr int kTelevisionKey = 10;
constexpr int kLaptopKey = 12;
constexpr int kWallClockKey = 13;
constexpr int kBedKey = 17;
// Highest map object key on this stage; it sizes the `PlainText` table and is passed to the shared
// room rule in `isInvestigable`.
constexpr int kLastMapKey = 18;
constexpr int kNightStage = 4;

constexpr int kPictureStanding = 7;
constexpr int kPictureStartled = 11;
constexpr int kPictureTired = 12;

// Returns the fixed daytime text for room keys 0 to 18, or null. The null slots at 2, 10, 12 and
// 17 belong to keys that `investigate` answers in its own cases, and 13 has no text either. Any
// key outside 0..18 also gives null, so `investigate` adds no message for it. For example, key 5
// returns `kD5` and key 19 returns null.
const char* PlainText(int key) {
    // The table holds `kLastMapKey + 1` = 19 entries, so index 18 (`kD18`) is the last valid slot
    // and the range check below keeps every lookup inside it.
    static constexpr std::array<const char*, kLastMapKey + 1> texts = {
        kD0,     kD1,  nullptr, kD3,     kD4,  kD5,  kD6,  kD7,     kD8, kD9,
        nullptr, kD11, nullptr, nullptr, kD14, kD15, kD16, nullptr, kD18};
    if (key < 0 || key > kLastMapKey)
        return nullptr;
    return texts[key];
}

// Builds the aroma pot at its fixed place beside the bed. `FindAromaPot` uses the lit picture when
// she finds it, and `bedtimeSequence` uses the unlit one to carry it into the night.
std::unique_ptr<scene::ImageObject> MakeAromaPot(bool lit) {
    auto pot = std::make_unique<scene::ImageObject>(lit ? kPotLit : kPotUnlit);
    pot->pos = {117, 10, 115};
    pot->size = {3, 8, 3};
    pot->base = {6, 12};
    return pot;
}

// Builds the heroine at her start position. Only the state differs between the two starts: 1 on a
// retry, 0 for the full morning, which later moves her to state 1 itself after the bath.
std::unique_ptr<scene::Heroine> MakeHeroine(bool retry) {
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {35, 0, 140};
    heroine->direction = 1;
    heroine->outfitFlag = true;
    heroine->frameCount = 0;
    heroine->base = {23, 45};
    heroine->state = retry ? 1 : 0;
    return heroine;
}

// Builds a two-choice selection whose labels and branches line up by index. The `yes` label runs
// `branch`, and the `no` label runs an empty list, so declining only closes the choice. The caller
// must build `branch` before asking, so any flags it reads are read at that moment.
std::unique_ptr<ev::SetSelection> Question(events::GameContext& screen, const char* prompt,
                                           const char* yes, EventList branch, const char* no) {
    std::vector<EventList> branches;
    branches.push_back(std::move(branch));
    branches.emplace_back();
    return std::make_unique<ev::SetSelection>(screen, true, std::vector<std::string>{yes, no},
                                              std::move(branches), prompt);
}

// She spends the day at the laptop; when she looks up it is evening and the
// television has come on.
EventList LaptopSequence(events::GameContext& screen) {
    // The laptop is opened first, so the fades below play with her already sitting at it.
    Script s;
    AddSitDownAtLaptop(s, kHeroineKey, kLaptopKey, kLaptopInUse);
    // She holds at full brightness while the day passes (wait 180), then fades to black, so the
    // television can change unseen in the dark.
    s.add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(180)
        .add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(70);
    // In the dark between, evening has come.
    s.add<ev::ChangeObjectImage>(kTelevisionKey, kTelevisionAdvert)
        .add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(60);
    s.add<ev::SetMessage>(screen, true, kL1)
        .add<ev::Wait>(15)
        .add<ev::SetMessage>(screen, true, kL2)
        .add<ev::Wait>(20);
    // The laptop is closed and put back as it stood.
    AddShutLaptop(s, kLaptopKey, kLaptopShut);
    // She stands and walks away from the desk before the flag is set, so the desk, bed and
    // television all switch to their evening answers only once the whole sequence has played.
    AddStandUpFromDesk(s, kHeroineKey);
    s.add<ev::MoveHeroine>(100, 87).add<ev::Wait>(20);
    // This is the only place the evening flag is set. `investigate` tests it for exactly 1, so
    // from here on the laptop gives `kD12`, the bed offers sleep, the television shows the advert
    // and the desk may find the pot.
    s.add<ev::SetStageFlag>(Stage2Daytime::kEveningFlag, 1);
    return s.take();
}

// She remembers the pot in the desk drawer, finds it and lights it.
EventList FindAromaPot(events::GameContext& screen) {
    // She searches in the dark: the screen fades to black, and the pot is added lit while it is
    // still dark.
    Script s;
    s.add<ev::SetMessage>(screen, true, kA1)
        .add<ev::ChangeStageBright>(0, 0, 0, 30)
        .add<ev::Wait>(50)
        .add<ev::SetMessage>(screen, true, kA2)
        .add<ev::Wait>(20);
    // Adding the object under `kPotKey` and setting `kPotLitFlag` together keeps them in step.
    // After this the desk no longer repeats the find, the television skips her lines about the
    // pot, and `bedtimeSequence` carries the pot into the night.
    s.add<ev::AddObject>(MakeAromaPot(true), Stage2Daytime::kPotKey)
        .add<ev::SetStageFlag>(Stage2Daytime::kPotLitFlag, 1)
        .add<ev::SetHeroineDirection>(1)
        .add<ev::PlaySoundA>(sound::kPut)
        .add<ev::Wait>(20);
    s.add<ev::ChangeStageBright>(255, 255, 255, 30)
        .add<ev::Wait>(50)
        .add<ev::SetMessage>(screen, false, kA3);
    return s.take();
}

}  // namespace

// Only stores the retry value; `start` reads it when the stage begins.
Stage2Daytime::Stage2Daytime(std::uint8_t retry) : stage::Stage(kMap), retryFlag(retry) {}

void Stage2Daytime::start(events::GameContext& screen) {
    Script s;
    // On a retry the morning is skipped. She is added standing, the clock music starts, and the
    // bed is set to state 2, which is the same state the full start leaves after the bath, so both
    // paths hand over the same room.
    if (retryFlag) {
        s.add<ev::AddObject>(MakeHeroine(true), kHeroineKey);
        s.add<ev::SetStageBaseAdjustSpeed>(100)
            .add<ev::PlayMusic>(sound::kBgmClock)
            .add<ev::SetHeroinePicture>(kPictureStanding)
            .add<ev::SetBedState>(kBedKey, 2)
            .add<ev::SetFocusObjectIndex>(kHeroineKey);
        s.add<ev::ChangeStageBright>(255, 255, 255, 90)
            .add<ev::ChangeBright>(255, 255, 255, 90)
            .add<ev::Wait>(100);
        // Both paths lift the adjust speed to 100 while the focus is set and drop it to 5 at the
        // end, so play always begins at the slow setting.
        s.add<ev::SetStageBaseAdjustSpeed>(5);
        s.pushTo(screen.events);
        return;
    }

    // She is still in bed, waking from the dream.
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kBedKey)
        .add<ev::SetBedState>(kBedKey, 3)
        .add<ev::AddObject>(MakeHeroine(false), kHeroineKey)
        .add<ev::SetHeroinePicture>(kPictureTired)
        .add<ev::PlayMusic>(sound::kBgmClock);
    s.add<ev::ChangeBright>(255, 255, 255, 90)
        .add<ev::ChangeStageBright>(255, 255, 255, 90)
        .add<ev::SetMosaic>(3)
        .add<ev::Wait>(40);
    // Together with the `SetMosaic(3)` above, the loop adds levels 2, 1 and 0, each followed by a
    // wait of 20, so the blur clears in four steps: 3, 2, 1, 0.
    for (int level = 2; level >= 0; --level)
        s.add<ev::SetMosaic>(level).add<ev::Wait>(20);
    // The two waits of 30 and 10 run back to back, a pause of 40 before the bed starts changing
    // through states 4, 5 and 6.
    s.add<ev::Wait>(30)
        .add<ev::Wait>(10)
        .add<ev::SetBedState>(kBedKey, 4)
        .add<ev::Wait>(10)
        .add<ev::SetBedState>(kBedKey, 5)
        .add<ev::Wait>(30)
        .add<ev::SetMessage>(screen, true, kM1)
        .add<ev::Wait>(20)
        .add<ev::SetBedState>(kBedKey, 6)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, kM2)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, false, kM3)
        .add<ev::Wait>(20);
    // Her mother knocks and speaks through the door.
    s.add<ev::PlaySoundA>(sound::kDoorKnock1)
        .add<ev::SetHeroinePicture>(kPictureStartled)
        .add<ev::SetMessage>(screen, true, kM4)
        .add<ev::SetStageBaseAdjustSpeed>(10)
        .add<ev::SetFocusObjectIndex>(kDoorKey)
        .add<ev::Wait>(60)
        .add<ev::SetMessage>(screen, false, kM5);
    s.add<ev::SetFocusObjectIndex>(kBedKey)
        .add<ev::SetStageBaseAdjustSpeed>(10)
        .add<ev::Wait>(60)
        .add<ev::SetMessage>(screen, true, kM6)
        .add<ev::Wait>(20)
        .add<ev::SetHeroinePicture>(kPictureTired)
        .add<ev::SetMessage>(screen, true, kM7)
        .add<ev::Wait>(10)
        .add<ev::SetMessage>(screen, true, kM8);
    // The bath, while the room is dark.
    s.add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::PlaySoundA>(sound::kDoorOpen)
        .add<ev::Wait>(30)
        .add<ev::BathEffect>();
    // After the bath the focus returns to her, the bed is set to state 2 and she becomes state 1
    // standing, matching what the retry path sets directly.
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetFocusObjectIndex>(kHeroineKey)
        .add<ev::SetBedState>(kBedKey, 2)
        .add<ev::Wait>(30)
        .add<ev::PlaySoundA>(sound::kDoorClose)
        .add<ev::SetHeroinePicture>(kPictureStanding)
        .add<ev::SetHeroineState>(1);
    s.add<ev::ChangeStageBright>(255, 255, 255, 60)
        .add<ev::Wait>(60)
        .add<ev::SetStageBaseAdjustSpeed>(5);
    // The whole morning is queued at once; nothing runs until the event queue plays it.
    s.pushTo(screen.events);
}

// `kPotKey` is accepted whether or not the pot has been added yet. Every other key goes to the
// shared room rule, given the last map key and the wall clock key.
bool Stage2Daytime::isInvestigable(int key) {
    if (key == kPotKey)
        return true;
    return IsRoomKeyByDay(key, kLastMapKey, kWallClockKey);
}

void Stage2Daytime::investigate(int key, events::GameContext& screen) {
    // Both flags are read once, when she looks. Evening counts only when the flag is exactly 1,
    // while any nonzero value counts as pot lit.
    const bool evening = stageFlags[kEveningFlag] == 1;
    const bool potLit = stageFlags[kPotLitFlag] != 0;
    Script s;
    switch (key) {
        case kDeskKey:
            s.add<ev::SetMessage>(screen, true, kD2);
            // The desk text always comes first, and the find is appended only in the evening
            // before the pot is lit. By day, or once the pot is lit, the desk gives only its text.
            if (evening && !potLit)
                s.append(FindAromaPot(screen));
            break;
        case kTelevisionKey:
            // Before evening the television is only `kD10`. After evening the advert always plays,
            // and her lines about the pot follow only while it has not been found.
            if (!evening) {
                s.add<ev::SetMessage>(screen, true, kD10);
                break;
            }
            s.add<ev::SetMessage>(screen, true, kV1).add<ev::SetMessage>(screen, false, kV2);
            if (!potLit) {
                s.add<ev::SetMessage>(screen, true, kV3)
                    .add<ev::Wait>(20)
                    .add<ev::SetMessage>(screen, true, kV4)
                    .add<ev::Wait>(20)
                    .add<ev::SetMessage>(screen, true, kV5);
            }
            break;
        case kLaptopKey:
            if (evening) {
                s.add<ev::SetMessage>(screen, true, kD12);
            } else {
                // `LaptopSequence` is built when the question is asked, and it runs only if the
                // first label is chosen.
                s.add(Question(screen, kP12, kLabelLook, LaptopSequence(screen), kLabelLeave));
            }
            break;
        case kBedKey:
            if (evening) {
                // A new `bedtimeSequence` is built each time the bed is looked at. If she
                // declines, finds the pot and comes back, the new sequence sees the lit flag.
                s.add(Question(screen, kP17, kLabelSleep, bedtimeSequence(screen), kLabelNotYet));
            } else {
                s.add<ev::SetMessage>(screen, true, kD17);
            }
            break;
        case kPotKey:
            s.add<ev::SetMessage>(screen, true, kD100);
            break;
        default:
            // Keys with no fixed text add nothing, and the empty script is still pushed below.
            if (const char* text = PlainText(key))
                s.add<ev::SetMessage>(screen, true, text);
            break;
    }
    s.pushTo(screen.events);
}

// She says her last line, then the stage and the screen both fade to black over 60. The clock
// music stops before the switch to `kNightStage`, so the night starts from a dark, silent screen.
EventList Stage2Daytime::bedtimeSequence(events::GameContext& screen) {
    Script s;
    s.add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, true, kZ1)
        .add<ev::Wait>(20)
        .add<ev::ChangeStageBright>(0, 0, 0, 60)
        .add<ev::ChangeBright>(0, 0, 0, 60)
        .add<ev::Wait>(60)
        .add<ev::StopMusic>(sound::kBgmClock)
        .add<ev::SetStage>(kNightStage);
    // Runs after the switch: the pot goes into the night's room, switched off.
    if (stageFlags[kPotLitFlag] != 0)
        s.add<ev::AddObject>(MakeAromaPot(false), kPotKey);
    return s.take();
}

// Lists every message and prompt constant in declaration order, 40 in all. The choice labels are
// left out.
std::vector<const char*> Stage2Daytime::WrittenLines() {
    return {kM1, kM2,  kM3,  kM4,  kM5,  kM6,  kM7,  kM8,  kL1,  kL2,   kA1,  kA2, kA3, kV1,
            kV2, kV3,  kV4,  kV5,  kZ1,  kD0,  kD1,  kD2,  kD3,  kD4,   kD5,  kD6, kD7, kD8,
            kD9, kD10, kD11, kD12, kD14, kD15, kD16, kD17, kD18, kD100, kP12, kP17};
}

}  // namespace stories
