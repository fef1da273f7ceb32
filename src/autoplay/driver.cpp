#include "autoplay/driver.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>

#include "app/frame.h"
#include "app/game_state.h"
#include "assets/animation.h"
#include "assets/layout.h"
#include "assets/save_data.h"
#include "autoplay/stop_signal.h"
#include "events/message_events.h"
#include "kit/file_write.h"
#include "kit/graphics.h"
#include "kit/input.h"
#include "kit/testing.h"
#include "kit/work_image.h"
#include "lang/catalogue.h"
#include "program/application.h"
#include "scene/enemy.h"
#include "scene/heroine.h"
#include "scene/picture_objects.h"
#include "screens/mirelune.h"
#include "screens/stage_select.h"
#include "screens/title.h"
#include "stage/stage.h"
#include "text/advanced_string.h"

namespace autoplay {

namespace {

constexpr int kHeroineKey = 500;
constexpr int kFigureKey = 2500;

// The class name of a polymorphic object, without its namespaces.
template <typename T>
std::string ClassName(const T& object) {
    int status = 0;
    const char* mangled = typeid(object).name();
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && plain != nullptr) ? plain : mangled;
    std::free(plain);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// How long `choose` waits for a question to open.
constexpr int kChoiceWaitLimit = 600;

}  // namespace

Driver::~Driver() {
    stop();
}

bool Driver::start() {
    kit::testing::EnableHeadless();
    kit::testing::SetPointer(kNeutralX, kNeutralY);
    kit::testing::SetMouseButtons(0);
    if (app::StartUp() != 0)
        return false;
    started_ = true;
    frame_ = 0;
    return true;
}

void Driver::stop() {
    if (!started_)
        return;
    started_ = false;
    app::ShutDown();
}

bool Driver::running() const {
    return started_ && app::IsRunning() && StopSignal() == 0;
}

void Driver::step() {
    if (!running())
        return;
    app::RunFrame();
    ++frame_;
    checkMonster();
    checkPlacements();
    checkLanguage();
    if (frameWatch_)
        frameWatch_();
    takeFilmFrame();
}

void Driver::film(const std::string& folder, int every) {
    filmFolder_ = folder;
    filmEvery_ = every > 0 ? every : 0;
    // A new film starts a new index.
    std::string why;
    if (filmEvery_ > 0)
        noteWrite(kit::WriteWholeFile(filmFolder_ + "/film.txt", "", &why), why);
}

void Driver::noteWrite(bool written, const std::string& why) {
    // A film that cannot be written stops; the failure is kept for the script.
    if (written)
        return;
    filmEvery_ = 0;
    failure_ = "the film: " + why;
}

void Driver::takeFilmFrame() {
    if (filmEvery_ == 0 || frame_ % filmEvery_ != 0)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "%07ld.png", frame_);
    std::string line = describe();
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::string why;
    noteWrite(screenshot(filmFolder_ + "/" + name, &why) &&
                  kit::AppendToFile(filmFolder_ + "/film.txt", name + (" " + line) + "\n", &why),
              why);
}

void Driver::runFrames(int count) {
    for (int n = 0; n < count && running(); ++n)
        step();
}

void Driver::click(int x, int y) {
    // The frame wait reads the button after the frame's update, so the press
    // is seen by the update of the frame that follows it.
    kit::testing::SetPointer(x, y);
    kit::testing::SetMouseButtons(kit::kMouseLeft);
    step();
    kit::testing::SetMouseButtons(0);
    step();
}

bool Driver::clickFloor(int x, int z) {
    stage::Stage* room = stage();
    if (room == nullptr)
        return false;
    click(scene::ProjectX(room->baseX, x, z), scene::ProjectY(room->baseY, x, 0, z));
    return true;
}

bool Driver::clickObject(int key, std::string* why) {
    int x = 0, y = 0;
    if (!objectPoint(key, &x, &y, why))
        return false;
    click(x, y);
    return true;
}

bool Driver::objectPoint(int key, int* pointX, int* pointY, std::string* why) const {
    const auto fail = [&](const std::string& reason) {
        if (why)
            *why = "object " + std::to_string(key) + reason;
        return false;
    };
    stage::Stage* room = stage();
    scene::Object* target = room ? room->findObject(key) : nullptr;
    if (target == nullptr)
        return fail(" is not there to click");

    // Try points over the box from its middle outward; take the first one
    // where this object, and no nearer one, lies under the pointer. The box
    // comes from the data: a damaged size must not make the search endless.
    const int px = scene::ProjectX(room->baseX, target->pos.x, target->pos.z);
    const int py =
        scene::ProjectY(room->baseY, target->pos.x, target->pos.y, target->pos.z) - target->size.y;
    const std::int64_t halfWidth = 2 * (std::int64_t{target->size.x} + target->size.z);
    const std::int64_t height = 2 * std::int64_t{target->size.y} + target->size.x + target->size.z;
    const int reach = static_cast<int>(
        std::clamp<std::int64_t>(std::max(halfWidth, height), 0, std::int64_t{kMaxObjectReach}));
    const int savedX = app::mouseX;
    const int savedY = app::mouseY;
    const auto picks = [&](int x, int y) {
        app::mouseX = x;
        app::mouseY = y;
        // Nothing else investigable is what a click there looks at.
        const int clicked = room->clickedKey(nullptr);
        return room->pointsAt(*target) && (clicked == key || clicked < 0);
    };
    std::optional<std::pair<int, int>> found;
    for (int ring = 0; ring <= reach && !found; ring += 2) {
        // The ring's edge only, row by row: the top and bottom rows whole,
        // the rows between at their two ends.
        for (int dy = -ring; dy <= ring && !found; dy += 2) {
            const bool edgeRow = dy == -ring || dy == ring;
            for (int dx = -ring; dx <= ring && !found; dx += edgeRow ? 2 : 2 * std::max(ring, 1)) {
                if (picks(px + dx, py + dy))
                    found = std::make_pair(px + dx, py + dy);
            }
        }
    }
    app::mouseX = savedX;
    app::mouseY = savedY;
    if (!found) {
        if (reach < std::max(halfWidth, height))
            return fail(" shows no point to click within " + std::to_string(reach) +
                        " pixels of its middle; the search gave up there");
        return fail(" is covered wherever it shows");
    }
    *pointX = found->first;
    *pointY = found->second;
    return true;
}

bool Driver::choose(int index) {
    // The question may still wait behind other events, or be typing its text.
    for (int frames = 0; frames < kChoiceWaitLimit && openChoice() == nullptr; ++frames) {
        if (!running() || game() == nullptr || game()->events.isEmpty())
            return false;
        if (messageWaiting()) {
            click(kNeutralX, kNeutralY);
        } else {
            step();
        }
    }
    ev::SetSelection* choice = openChoice();
    if (choice == nullptr || index < 0 || index >= static_cast<int>(choice->labels.size())) {
        return false;
    }
    click(400, choice->labelTop(index) + 5);
    return true;
}

void Driver::pressKey(int scanCode) {
    kit::testing::SetKey(scanCode, true);
    step();
    kit::testing::SetKey(scanCode, false);
    step();
}

void Driver::holdRight(int frames) {
    kit::testing::SetMouseButtons(kit::kMouseRight);
    runFrames(frames);
    kit::testing::SetMouseButtons(0);
    step();
}

bool Driver::screenshot(const std::string& path, std::string* why) {
    return kit::testing::SaveScreenshot(path, why);
}

std::string Driver::screenName() const {
    if (!app::currentState)
        return "";
    return ClassName(*app::currentState);
}

screens::Mirelune* Driver::game() const {
    return dynamic_cast<screens::Mirelune*>(app::currentState.get());
}

stage::Stage* Driver::stage() const {
    screens::Mirelune* screen = game();
    return screen ? screen->stage.get() : nullptr;
}

std::string Driver::stageName() const {
    stage::Stage* room = stage();
    return room ? ClassName(*room) : "";
}

bool Driver::exploreMode() const {
    screens::Mirelune* screen = game();
    return screen != nullptr && screen->stage != nullptr && screen->events.isEmpty();
}

ev::SetSelection* Driver::openChoice() const {
    screens::Mirelune* screen = game();
    if (screen == nullptr)
        return nullptr;
    for (auto& event : screen->events.active()) {
        auto* choice = dynamic_cast<ev::SetSelection*>(event.get());
        if (choice != nullptr && choice->done && !choice->chosen && !choice->cancelled) {
            return choice;
        }
    }
    return nullptr;
}

bool Driver::heroineWalking() const {
    stage::Stage* room = stage();
    const scene::Heroine* her = room ? room->heroine() : nullptr;
    return her != nullptr && her->state == 2 &&
           (her->pos.x != her->target.x || her->pos.z != her->target.z);
}

bool Driver::eventActive(const std::string& className) const {
    screens::Mirelune* screen = game();
    if (screen == nullptr)
        return false;
    for (auto& event : screen->events.active()) {
        if (ClassName(*event) == className)
            return true;
    }
    return false;
}

bool Driver::messageWaiting() const {
    return openMessage() != nullptr;
}

const ev::SetMessage* Driver::openMessage() const {
    screens::Mirelune* screen = game();
    if (screen == nullptr)
        return nullptr;
    for (auto& event : screen->events.active()) {
        auto* message = dynamic_cast<ev::SetMessage*>(event.get());
        if (message != nullptr && !message->done && !message->cancelled)
            return message;
    }
    return nullptr;
}

std::string Driver::messageText() const {
    const ev::SetMessage* message = openMessage();
    std::string text;
    if (message == nullptr)
        return text;
    for (const auto& element : message->text.text.elements) {
        if (const auto* run = dynamic_cast<const adstr::String*>(element.get()))
            text += run->text();
    }
    return text;
}

std::string Driver::messageSource() const {
    const ev::SetMessage* message = openMessage();
    return message == nullptr ? std::string() : message->source;
}

std::optional<Driver::ScreenRect> Driver::shownArea(int key) const {
    const stage::Stage* room = stage();
    const scene::Object* object = room ? room->findObject(key) : nullptr;
    int handle = -1;
    if (const auto* anim = dynamic_cast<const scene::AnimObject*>(object)) {
        const int time = anim->animationFlag ? anim->frameCount : 0;
        const assets::AnimationFrame* frame =
            anim->animation ? anim->animation->frameAt(static_cast<std::uint32_t>(time)) : nullptr;
        handle = frame ? frame->handle : -1;
    } else if (const auto* picture = dynamic_cast<const scene::ImageObject*>(object)) {
        handle = picture->picture.handle;
    }
    int width = 0, height = 0;
    if (handle < 0 || kit::GetGraphicSize(handle, &width, &height) != 0)
        return std::nullopt;
    // Drawn at double size with the anchor on the projected point; a turned
    // picture is mirrored in the same place.
    const int left =
        scene::ProjectX(room->baseX, object->pos.x, object->pos.z) - 2 * object->base.x;
    const int top = scene::ProjectY(room->baseY, object->pos.x, object->pos.y, object->pos.z) -
                    2 * object->base.y;
    std::optional<ScreenRect> area;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (kit::GraphicAlphaAt(handle, x, y) < scene::kShownAlpha)
                continue;
            const int sx = left + 2 * (object->turn ? width - 1 - x : x);
            const int sy = top + 2 * y;
            if (!area) {
                area = ScreenRect{sx, sy, sx + 1, sy + 1};
                continue;
            }
            area->left = std::min(area->left, sx);
            area->top = std::min(area->top, sy);
            area->right = std::max(area->right, sx + 1);
            area->bottom = std::max(area->bottom, sy + 1);
        }
    }
    return area;
}

Driver::ScreenRect Driver::roomView() const {
    // The frame's edge is as thick as the opaque rows at the top of the middle
    // of its picture.
    int frame = 0;
    const int work = kit::LoadWorkImage("data\\images\\common\\map-window.png");
    if (work >= 0) {
        int w = 0, h = 0;
        kit::GetWorkImageSize(work, &w, &h);
        int r, g, b, a = 255;
        while (frame < h / 2) {
            kit::ReadWorkImagePixel(work, w / 2, frame, &r, &g, &b, &a);
            if (a == 0)
                break;
            ++frame;
        }
        kit::DeleteWorkImage(work);
    }
    return {assets::VIEW_PX + frame, assets::VIEW_PY + frame,
            assets::VIEW_PX + assets::VIEW_SX - 1 - frame,
            assets::VIEW_PY + assets::VIEW_SY - 1 - frame};
}

std::string Driver::describe() const {
    std::ostringstream out;
    out << "frame " << frame_ << "\n";
    out << "screen " << screenName() << "\n";
    if (stage::Stage* room = stage()) {
        out << "stage " << stageName() << "\n";
        out << "mode " << (exploreMode() ? "explore" : "event") << "\n";
        if (const scene::Heroine* her = room->heroine()) {
            out << "heroine " << her->pos.x << " " << her->pos.y << " " << her->pos.z << " state "
                << her->state << " direction " << her->direction << "\n";
        }
        out << "view " << room->baseX << " " << room->baseY << "\n";
        out << "light " << room->bright.r << " " << room->bright.g << " " << room->bright.b << "\n";
        for (const auto& [key, object] : room->objects) {
            if (object && object->type() == scene::kTypeBed)
                out << "bed " << static_cast<const scene::Bed&>(*object).bedState << "\n";
        }
        if (const scene::Object* figure = room->findObject(kFigureKey)) {
            out << "figure " << figure->pos.x << " " << figure->pos.y << " " << figure->pos.z
                << "\n";
        }
    }
    out << "flags";
    for (const auto& [key, value] : assets::gameFlags) {
        out << " " << key << "=" << static_cast<int>(value);
    }
    out << "\n";
    return out.str();
}

void Driver::watchLanguage() {
    watchLanguage_ = true;
    untranslated_.clear();
}

namespace {

// Kana, kanji and the full-width forms: what no English line holds.
bool HasJapanese(std::string_view text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // U+3000..U+9FFF begin E3..E9; U+FF00..U+FFEF begin EF BC..EF BF.
        if ((lead >= 0xE3 && lead <= 0xE9) || (lead == 0xEF && next >= 0xBC))
            return true;
    }
    return false;
}

}  // namespace

void Driver::checkLanguage() {
    if (!watchLanguage_ || text::Language() == "ja")
        return;
    std::vector<std::string> shown{messageText()};
    if (const ev::SetSelection* choice = openChoice())
        shown.insert(shown.end(), choice->labels.begin(), choice->labels.end());
    for (const std::string& line : shown) {
        if (HasJapanese(line) &&
            std::find(untranslated_.begin(), untranslated_.end(), line) == untranslated_.end())
            untranslated_.push_back(line);
    }
}

void Driver::watchPlacements() {
    watchPlacements_ = true;
    placementFaults_.clear();
    lastHeroineState_ = -1;
}

namespace {

// Whether the object is a figure that is drawn at the moment.
bool IsShownFigure(int key, const scene::Object& object) {
    if (const auto* her = dynamic_cast<const scene::Heroine*>(&object))
        return !her->isHiddenState();
    if (object.type() == scene::kTypeEnemy)
        return static_cast<const scene::Enemy&>(object).drawFlag;
    return key == kFigureKey;
}

bool IsFigure(int key, const scene::Object& object) {
    return key == kHeroineKey || key == kFigureKey || object.type() == scene::kTypeEnemy;
}

// The boxes share some volume; touching faces do not count.
bool StandsIn(const scene::Object& a, const scene::Object& b) {
    const auto apart = [](int ca, int sa, int cb, int sb) { return std::abs(ca - cb) >= sa + sb; };
    if (apart(a.pos.x, a.size.x, b.pos.x, b.size.x) || apart(a.pos.z, a.size.z, b.pos.z, b.size.z))
        return false;
    return a.pos.y < b.pos.y + b.size.y && b.pos.y < a.pos.y + a.size.y;
}

// The figure of the girl held up by the head beside the one who holds her:
// known by its box and anchor height. She hangs half a body to the side of
// the box, her feet this high over the floor.
bool IsHeldUpFigure(const scene::Object& figure) {
    return figure.size == scene::Vec3{11, 16, 11} && figure.base.y == 100;
}
constexpr int kHeldBodyOffset = 19;
constexpr int kHeldFeetHeight = 25;

// Her dangling feet are drawn over the floor from the point under her to the
// point as far behind it as they are high; a thing lower than her feet
// standing there makes her seem to stand on it. The first such thing's key.
std::optional<int> ThingUnderHeldFeet(const stage::Stage& room, const scene::Object& figure) {
    const auto* anim = dynamic_cast<const scene::AnimObject*>(&figure);
    const int side = anim != nullptr && anim->turn ? 1 : -1;
    const int x = figure.pos.x + side * kHeldBodyOffset;
    const int z = figure.pos.z - side * kHeldBodyOffset;
    for (const auto& [key, thing] : room.objects) {
        if (!thing || &*thing == &figure || thing->size.y <= 1 || thing->size.y >= kHeldFeetHeight)
            continue;
        for (int back = 0; back <= kHeldFeetHeight; ++back) {
            if (std::abs(x + back - thing->pos.x) <= thing->size.x &&
                std::abs(z + back - thing->pos.z) <= thing->size.z)
                return key;
        }
    }
    return std::nullopt;
}

// Too dark to see anyone in.
bool RoomIsDark(const stage::Stage& room) {
    constexpr int kDark = 32;
    return std::max({room.bright.r, room.bright.g, room.bright.b}) <= kDark;
}

// Whether she can be seen, or something stands in for her: in the state in
// which she is not drawn (0) the bed shows her lying or sitting in it, the
// fatality figure shows her, or the room is too dark to see.
bool HeroineShown(const stage::Stage& room, const scene::Heroine& her) {
    if (her.state != 0)
        return true;
    if (RoomIsDark(room))
        return true;
    for (const auto& [key, object] : room.objects) {
        if (key == kFigureKey)
            return true;
        if (object && object->type() == scene::kTypeBed) {
            const int state = static_cast<const scene::Bed&>(*object).bedState;
            if (state >= 3 && state <= 6)
                return true;
        }
    }
    return false;
}

// A marker with an empty picture: it stands for a place, not for a thing.
bool IsMarker(const scene::Object& object) {
    if (object.type() != scene::kTypeImage)
        return false;
    const auto& picture = static_cast<const scene::ImageObject&>(object).picture;
    return picture.width <= 1 && picture.height <= 1;
}

}  // namespace

void Driver::checkPlacements() {
    const stage::Stage* room = stage();
    if (!watchPlacements_ || room == nullptr)
        return;
    const auto note = [&](const std::string& text) {
        if (std::find(placementFaults_.begin(), placementFaults_.end(), text) ==
            placementFaults_.end())
            placementFaults_.push_back(text);
    };
    const auto report = [&](int key, const scene::Object& figure, int thingKey, const char* how) {
        const scene::Object& thing = *room->objects.at(thingKey);
        std::ostringstream fault;
        fault << stageName() << ": " << key << " at (" << figure.pos.x << ", " << figure.pos.y
              << ", " << figure.pos.z << ") " << how << " " << thingKey << " at (" << thing.pos.x
              << ", " << thing.pos.y << ", " << thing.pos.z << ") size (" << thing.size.x << ", "
              << thing.size.y << ", " << thing.size.z << ")";
        note(fault.str());
    };
    const scene::Heroine* her = room->heroine();
    if (her != nullptr && !HeroineShown(*room, *her))
        note(stageName() + ": she is not drawn, and nothing shows her in the lit room");
    // The scripts put her into her hiding place in the dark.
    const int state = her != nullptr ? her->state : -1;
    const auto hidden = [](int s) { return s >= 5 && s <= 7; };
    if (hidden(state) && !hidden(lastHeroineState_) && !RoomIsDark(*room))
        note(stageName() + ": she slips into her hiding place in the lit room");
    lastHeroineState_ = state;
    for (const auto& [key, figure] : room->objects) {
        if (!figure || !IsFigure(key, *figure) || !IsShownFigure(key, *figure))
            continue;
        for (const auto& [otherKey, other] : room->objects) {
            if (other && otherKey != key && otherKey != room->hideObjectIndex &&
                !IsFigure(otherKey, *other) && !IsMarker(*other) && StandsIn(*figure, *other))
                report(key, *figure, otherKey, "stands in");
        }
        if (key == kFigureKey && IsHeldUpFigure(*figure)) {
            if (const std::optional<int> thing = ThingUnderHeldFeet(*room, *figure))
                report(key, *figure, *thing, "holds her up over");
        }
    }
}

void Driver::watchMonster(int key) {
    watchKey_ = key;
    lastSeen_ = false;
    lastStage_ = nullptr;
    targetsReached_ = 0;
}

void Driver::checkMonster() {
    if (!watchKey_)
        return;
    stage::Stage* room = stage();
    const scene::Enemy* monster = room ? room->enemy(*watchKey_) : nullptr;
    const bool seen = monster != nullptr && monster->drawFlag && room == lastStage_;
    if (seen && lastSeen_) {
        const bool wasGoing = lastX_ != lastTargetX_ || lastZ_ != lastTargetZ_;
        const bool moved = monster->pos.x != lastX_ || monster->pos.z != lastZ_;
        const bool atTarget =
            monster->pos.x == monster->target.x && monster->pos.z == monster->target.z;
        // A walker that cannot step keeps its target, or gives it up by taking
        // its own position as the target; either way it did not move.
        const bool sameTarget =
            monster->target.x == lastTargetX_ && monster->target.z == lastTargetZ_;
        if (wasGoing && !moved && (sameTarget || atTarget)) {
            std::ostringstream message;
            message << "frame " << frame_ << ": monster " << *watchKey_ << " stuck at (" << lastX_
                    << ", " << lastZ_ << ") on its way to (" << lastTargetX_ << ", " << lastTargetZ_
                    << ")";
            watchFailures_.push_back(message.str());
        } else if (wasGoing && moved && atTarget) {
            ++targetsReached_;
        }
    }
    lastStage_ = room;
    lastSeen_ = monster != nullptr && monster->drawFlag;
    if (monster != nullptr) {
        lastX_ = monster->pos.x;
        lastZ_ = monster->pos.z;
        lastTargetX_ = monster->target.x;
        lastTargetZ_ = monster->target.z;
    }
}

}  // namespace autoplay
