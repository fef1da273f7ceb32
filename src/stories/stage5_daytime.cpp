/*
 * Plays day 5's morning in her own room. start either plays the full wake-up scene, with her
 * mother at the door, or, on a retry, only puts her back on her feet. investigate shows a fixed
 * text for each room key. The laptop key instead offers a choice whose accepting branch,
 * LaptopSequence, queues the rest of the day and ends by setting the night stage.
 */
#include "stories/stage5_daytime.h"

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
#include "stories/shared_steps.h"
#include "stories/sounds.h"

namespace stories {

namespace {

// ---- Script: day 5, morning -------------------------------------------------

// Awake from the nightmare.
constexpr const char* kR1 = "$<FPC:2>はぁ……はぁ……っ。";
constexpr const char* kR2 = "$<FPC:2>もう、いや……。どうして、こんな夢ばっかり……。";
// Her mother, through the closed door.
constexpr const char* kR3 = "$<COLOR:120,60,60>……美月？";
constexpr const char* kR4 =
    "$<COLOR:120,60,60>明日は、終業式でしょう。$<N>"
    "……明日だけでも、学校に行ってみない？";
constexpr const char* kR5 = "$<FPC:2>……。";
constexpr const char* kR6 = "……。$<N>……お父さん……。";

// At the laptop: the headache, and bed.
constexpr const char* kL2 = "$<FPC:2>うっ……。$<N>頭が……ずきずきする……。";
constexpr const char* kL3 = "$<FPC:2>……少し、ベッドで横になろう……。";
constexpr const char* kL4 = "……。";
constexpr const char* kL5 = "$<FPC:2>お願い……。今夜こそ、こわい夢を見ませんように……。";

// What she says about each thing in the room (key 12, the laptop, asks P12
// instead; key 13, the wall clock, does not react).
constexpr const char* kD0 = "引っ越しの段ボール箱。まだ、片づける気になれない。";
constexpr const char* kD1 = "……今は、部屋から出たくない。";
constexpr const char* kD2 = "勉強机。$<N>配られたプリントが、たまったまま。";
constexpr const char* kD3 = "本棚。$<N>何を読んでも、頭に入ってこない。";
constexpr const char* kD4 = "タンス。$<N>服がしまってある。";
constexpr const char* kD5 = "小さい頃から一緒のお人形。$<N>……ずっと、そばにいてね。";
constexpr const char* kD6 = "小さなテーブル。$<N>いつもここで、パソコンを使ってる。";
constexpr const char* kD7 = "お気に入りのクッション。$<N>ぎゅっと抱くと、少しだけ落ち着く。";
constexpr const char* kD8 = "クローゼット。$<N>制服が、かかったままになってる。";
constexpr const char* kD9 = "テレビ台。$<N>ゲーム機にも、ずっと触ってない。";
constexpr const char* kD10 = "テレビ。$<N>……今日は、見る気になれない。";
constexpr const char* kD11 = "ゴミ箱。$<N>……また、いっぱいになってる。";
constexpr const char* kD14 = "電気のスイッチ。$<N>今夜は、つけたまま寝ようかな……。";
constexpr const char* kD15 = "学校のカバン。$<N>明日……これを持って、行けるのかな。";
constexpr const char* kD16 = "もうひとつのクローゼット。$<N>季節外れの服がしまってある。";
constexpr const char* kD17 = "ベッド。$<N>まだ寝る時間じゃないし……眠るのも、こわい。";
constexpr const char* kD18 = "わたしのスマホ。$<N>……また、電源を切ったままにしてる。";

// Asked as the question of the laptop selection. The two labels map to the two branches in that
// order.
constexpr const char* kP12 = "ノートパソコン。$<N>……少しだけ、見ようかな？";
constexpr const char* kLabelLook = "見る";
constexpr const char* kLabelLeave = "やめておく";

// ---- Stage data ---------------------------------------------------------------

constexpr const char* kMap = "data\\stages\\1.mls";
constexpr const char* kLaptopInUse = "data\\images\\object\\obj-pc-2.png";
constexpr const char* kLaptopClosed = "data\\images\\object\\obj-pc-1.png";

// Map keys 0 through 18 fill the InvestigationText array, so kLastMapKey + 1 sets its size.
constexpr int kHeroineKey = 500;
constexpr int kDoorKey = 1;
constexpr int kLaptopKey = 12;
constexpr int kWallClockKey = 13;
constexpr int kBedKey = 17;
constexpr int kLastMapKey = 18;
constexpr int kPropKey = 100;
constexpr int kNightStage = 15;

// Picture indexes passed to SetHeroinePicture: the seated one is used for the wake-up in bed, the
// standing one once she is up.
constexpr int kPictureStanding = 7;
constexpr int kPictureSeated = 12;

// Keys 12 and 13 hold null: the laptop is handled before this lookup, and the wall clock shows
// nothing. Out-of-range keys also give null, so investigate pushes nothing for them.
const char* InvestigationText(int key) {
    static constexpr std::array<const char*, kLastMapKey + 1> texts = {
        kD0,  kD1,  kD2,     kD3,     kD4,  kD5,  kD6,  kD7,  kD8, kD9,
        kD10, kD11, nullptr, nullptr, kD14, kD15, kD16, kD17, kD18};
    if (key < 0 || key > kLastMapKey)
        return nullptr;
    return texts[key];
}

// On a retry she starts in state 1 facing direction 2; the first morning starts her in state 0
// facing 0, ready for the wake-up scene.
std::unique_ptr<scene::Heroine> MakeHeroine(bool retry) {
    auto heroine = std::make_unique<scene::Heroine>();
    heroine->pos = {135, 0, 134};
    heroine->outfitFlag = true;
    heroine->frameCount = 0;
    heroine->base = {23, 45};
    heroine->state = retry ? 1 : 0;
    heroine->direction = retry ? 2 : 0;
    return heroine;
}

// At the laptop her head starts to ache; she closes it, lies down and, despite
// herself, falls asleep. The last night begins.
EventList LaptopSequence(events::GameContext& screen) {
    // The sitting, shutting, standing, lying-down and falling-asleep steps come from shared
    // helpers. This sequence supplies only the keys, images and her lines, and it ends by
    // switching to night 5.
    Script s;
    AddSitDownAtLaptop(s, kHeroineKey, kLaptopKey, kLaptopInUse);
    s.add<ev::ChangeStageBright>(255, 255, 255, 60).add<ev::Wait>(140);
    // The headache; the laptop goes back as it was.
    s.add<ev::SetMessage>(screen, true, kL2).add<ev::Wait>(50);
    AddShutLaptop(s, kLaptopKey, kLaptopClosed);
    AddStandUpFromDesk(s, kHeroineKey);
    s.add<ev::SetMessage>(screen, true, kL3).add<ev::Wait>(20);
    // In bed.
    AddLieDownInBed(s, screen, kBedKey, kL4, kL5);
    // Asleep.
    AddFadeIntoSleep(s);
    s.add<ev::SetStage>(kNightStage);
    return s.take();
}

}  // namespace

// The retry flag is kept from construction; start reads it to choose between the two openings.
Stage5Daytime::Stage5Daytime(std::uint8_t retry) : stage::Stage(kMap), retryFlag(retry) {}

void Stage5Daytime::start(events::GameContext& screen) {
    Script s;
    // On a retry the wake-up scene and her mother's visit are skipped entirely; she is only put
    // back standing.
    if (retryFlag) {
        s.add<ev::AddObject>(MakeHeroine(true), kHeroineKey);
        AddBackOnHerFeet(s, kHeroineKey, kPictureStanding);
        s.pushTo(screen.events);
        return;
    }

    // The bed is set to state 3 for the scene in bed, and to state 2 once she gets up, below.
    s.add<ev::SetStageBaseAdjustSpeed>(100)
        .add<ev::SetBedState>(kBedKey, 3)
        .add<ev::AddObject>(MakeHeroine(false), kHeroineKey)
        .add<ev::SetHeroinePicture>(kPictureSeated)
        .add<ev::SetFocusObjectIndex>(kBedKey)
        .add<ev::PlayMusic>(sound::kBgmClock)
        .add<ev::SetMosaic>(0);
    s.add<ev::ChangeBright>(255, 255, 255, 90)
        .add<ev::ChangeStageBright>(255, 255, 255, 90)
        .add<ev::Wait>(120)
        .add<ev::Wait>(60);
    // She wakes with a start from the nightmare.
    AddWakeWithAStart(s, screen, kBedKey, kR1, kR2);
    // Her mother at the door.
    s.add<ev::PlaySoundA>(sound::kDoorKnock1)
        .add<ev::Wait>(40)
        .add<ev::SetFocusObjectIndex>(kDoorKey)
        .add<ev::SetStageBaseAdjustSpeed>(7)
        .add<ev::Wait>(80)
        .add<ev::SetMessage>(screen, false, kR3)
        .add<ev::Wait>(20)
        .add<ev::SetMessage>(screen, false, kR4);
    s.add<ev::SetStageBaseAdjustSpeed>(5)
        .add<ev::SetFocusObjectIndex>(kBedKey)
        .add<ev::Wait>(90)
        .add<ev::SetMessage>(screen, true, kR5)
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
    s.add<ev::SetMessage>(screen, true, kR6).add<ev::SetStageBaseAdjustSpeed>(5);
    s.pushTo(screen.events);
}

// The wall clock key is passed to IsRoomKeyByDay alongside the last map key. The prop key 100 is
// also investigable.
bool Stage5Daytime::isInvestigable(int key) {
    return IsRoomKeyByDay(key, kLastMapKey, kWallClockKey) || key == kPropKey;
}

void Stage5Daytime::investigate(int key, events::GameContext& screen) {
    // The first branch is the laptop sequence. The empty second branch makes "leave it" do
    // nothing. The sequence is built before the player chooses.
    if (key == kLaptopKey) {
        std::vector<EventList> branches;
        branches.push_back(LaptopSequence(screen));
        branches.emplace_back();
        screen.events.push(std::make_unique<ev::SetSelection>(
            screen, true, std::vector<std::string>{kLabelLook, kLabelLeave}, std::move(branches),
            kP12));
        return;
    }
    // Only keys that have a text push a message.
    if (const char* text = InvestigationText(key)) {
        screen.events.push(std::make_unique<ev::SetMessage>(screen, true, text));
    }
}

// Returns every dialogue line and room text, along with the laptop question.
std::vector<const char*> Stage5Daytime::WrittenLines() {
    return {kR1, kR2, kR3, kR4, kR5, kR6, kL2,  kL3,  kL4,  kL5,  kD0,  kD1,  kD2,  kD3,
            kD4, kD5, kD6, kD7, kD8, kD9, kD10, kD11, kD14, kD15, kD16, kD17, kD18, kP12};
}

}  // namespace stories
