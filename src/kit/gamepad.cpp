// Game controllers: plugged in and out while the game runs, their buttons and
// sticks read into the same device state the mouse and keyboard fill, so the
// game sees a pad as a mouse and a few keys:
//   left stick, d-pad         move the pointer (faster the longer held)
//   A                         left button
//   X, left shoulder          right button
//   Start                     F2
//   a trigger, the right stick tilted or pressed in   Ctrl (fast-forward)
// Nothing on a pad stands for Escape, so a pad never quits the game.
#include <algorithm>
#include <cmath>

#include "kit/input.h"
#include "kit/kit_state.h"

namespace kit::detail {

namespace {

// How far a trigger must be pulled (of 32767) to hold Ctrl.
constexpr int kTriggerDown = 12000;
// How far the right stick must be tilted to hold Ctrl.
constexpr int kRightStickDown = 16000;
// The left stick moves nothing inside this distance from its centre, where
// worn sticks rest.
constexpr double kDeadZone = 8000;
constexpr double kAxisFull = 32767;
// The pointer's speed in picture pixels per frame at full tilt: kStartSpeed on
// the first frame, kAcceleration more on each frame held, up to kTopSpeed.
constexpr double kStartSpeed = 1.0;
constexpr double kAcceleration = 0.5;
constexpr double kTopSpeed = 14.0;

constexpr std::uint32_t Bit(SDL_GameControllerButton b) {
    return 1u << b;
}

// What all pads together hold down now.
struct Held {
    int mouse = 0;
    bool fastForward = false;
    bool settings = false;
};

Held PadsHeld(const DeviceInput& d) {
    Held h;
    for (const Pad& p : d.pads) {
        if (p.buttons & Bit(SDL_CONTROLLER_BUTTON_A))
            h.mouse |= kMouseLeft;
        if (p.buttons & (Bit(SDL_CONTROLLER_BUTTON_X) | Bit(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)))
            h.mouse |= kMouseRight;
        if (p.buttons & Bit(SDL_CONTROLLER_BUTTON_START))
            h.settings = true;
        const double rightTilt =
            std::hypot(p.axes[SDL_CONTROLLER_AXIS_RIGHTX], p.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
        if (p.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] > kTriggerDown ||
            p.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] > kTriggerDown ||
            rightTilt > kRightStickDown || (p.buttons & Bit(SDL_CONTROLLER_BUTTON_RIGHTSTICK))) {
            h.fastForward = true;
        }
    }
    return h;
}

Pad* FindPad(DeviceInput& d, SDL_JoystickID id) {
    for (Pad& p : d.pads) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

// The pad that sent an event; one never seen before (an event pushed by a
// test, or sent before the kit opened the pad) is added.
Pad& PadFor(DeviceInput& d, SDL_JoystickID id) {
    if (Pad* p = FindPad(d, id))
        return *p;
    d.pads.push_back(Pad{});
    d.pads.back().id = id;
    return d.pads.back();
}

// Opens the pad at `deviceIndex` unless it is open already; pads SDL has no
// controller layout for stay closed.
void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    DeviceInput& d = S().device;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0)
        return;
    Pad* known = FindPad(d, id);
    if (known && known->controller)
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    PadFor(d, id).controller = controller;
}

// A pad pulled out lets go of everything it held.
void ForgetPad(SDL_JoystickID id) {
    DeviceInput& d = S().device;
    for (auto it = d.pads.begin(); it != d.pads.end(); ++it) {
        if (it->id == id) {
            if (it->controller)
                SDL_GameControllerClose(it->controller);
            d.pads.erase(it);
            return;
        }
    }
}

// A stick's tilt past the dead zone, 0 to 1 along its direction, curved so
// that a small tilt moves finely.
void StickMotion(int axisX, int axisY, double* x, double* y) {
    *x = 0;
    *y = 0;
    const double length = std::hypot(axisX, axisY);
    if (length <= kDeadZone)
        return;
    const double tilt = std::min(1.0, (length - kDeadZone) / (kAxisFull - kDeadZone));
    *x = axisX / length * tilt * tilt;
    *y = axisY / length * tilt * tilt;
}

// The window pixels the picture covers, in window coordinates (they differ
// from drawable pixels on high-density screens).
struct WindowArea {
    int left, top, right, bottom;  // edges included
    double scale;                  // window pixels per picture pixel
};

WindowArea PictureInWindow() {
    State& s = S();
    const SDL_Rect out = OutputRect();
    long winW = 1, winH = 1, pixW = 1, pixH = 1;
    if (s.window) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(s.window, &w, &h);
        SDL_GetWindowSizeInPixels(s.window, &pw, &ph);
        if (w > 0 && h > 0 && pw > 0 && ph > 0) {
            winW = w;
            winH = h;
            pixW = pw;
            pixH = ph;
        }
    }
    WindowArea a;
    a.left = static_cast<int>((out.x * winW + pixW - 1) / pixW);
    a.top = static_cast<int>((out.y * winH + pixH - 1) / pixH);
    a.right = std::max(a.left, static_cast<int>((out.x + out.w) * winW / pixW) - 1);
    a.bottom = std::max(a.top, static_cast<int>((out.y + out.h) * winH / pixH) - 1);
    a.scale = static_cast<double>(out.w) * winW / pixW / Config().width;
    return a;
}

// One axis of the pointer: from window pixel `at` plus `rest`, `by` further,
// kept within [low, high].
void MoveAlong(int* at, double* rest, double by, int low, int high) {
    const double to = *at + *rest + by;
    if (to < low || to >= high + 1.0) {
        *at = to < low ? low : high;
        *rest = 0;
        return;
    }
    *at = static_cast<int>(std::floor(to));
    *rest = to - *at;
}

}  // namespace

void OpenPads() {
    // Headless, the window never has the focus SDL wants before it passes
    // controller input on.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, Headless() ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        OpenPad(i);
}

void ClosePads() {
    DeviceInput& d = S().device;
    for (Pad& p : d.pads) {
        if (p.controller)
            SDL_GameControllerClose(p.controller);
    }
    d.pads.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ReadPadEvent(const SDL_Event& e) {
    DeviceInput& d = S().device;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(e.cdevice.which);  // a device index
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ForgetPad(e.cdevice.which);  // an instance id
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            break;
        default:
            return false;
    }
    const Held before = PadsHeld(d);
    if (e.type == SDL_CONTROLLERAXISMOTION) {
        if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
            PadFor(d, e.caxis.which).axes[e.caxis.axis] = e.caxis.value;
    } else if (e.cbutton.button < 32) {
        Pad& p = PadFor(d, e.cbutton.which);
        const std::uint32_t bit = 1u << e.cbutton.button;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            p.buttons |= bit;
        else
            p.buttons &= ~bit;
    }
    // Presses are kept for the next snapshot as the mouse's and keyboard's are.
    const Held after = PadsHeld(d);
    const int pressed = after.mouse & ~before.mouse;
    if (pressed) {
        if (d.buttonsPressed == 0) {
            d.pressX = d.windowX;
            d.pressY = d.windowY;
        }
        d.buttonsPressed |= pressed;
    }
    if (after.fastForward && !before.fastForward)
        d.keysPressed[SDL_SCANCODE_LCTRL] = 1;
    if (after.settings && !before.settings)
        d.keysPressed[SDL_SCANCODE_F2] = 1;
    return true;
}

int PadMouseButtons(const DeviceInput& d) {
    return PadsHeld(d).mouse;
}

bool PadHoldsKey(const DeviceInput& d, SDL_Scancode code) {
    if (code != SDL_SCANCODE_LCTRL && code != SDL_SCANCODE_F2)
        return false;
    const Held h = PadsHeld(d);
    return code == SDL_SCANCODE_LCTRL ? h.fastForward : h.settings;
}

void StepPadPointer() {
    DeviceInput& d = S().device;
    double x = 0, y = 0;
    for (const Pad& p : d.pads) {
        double sx = 0, sy = 0;
        StickMotion(p.axes[SDL_CONTROLLER_AXIS_LEFTX], p.axes[SDL_CONTROLLER_AXIS_LEFTY], &sx, &sy);
        const auto held = [&p](SDL_GameControllerButton b) {
            return (p.buttons & Bit(b)) ? 1.0 : 0.0;
        };
        x += sx + held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        y += sy + held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) - held(SDL_CONTROLLER_BUTTON_DPAD_UP);
    }
    const double length = std::hypot(x, y);
    if (length == 0) {
        d.padHeldFrames = 0;
        return;
    }
    if (length > 1) {
        x /= length;
        y /= length;
    }
    const double speed = std::min(kTopSpeed, kStartSpeed + kAcceleration * d.padHeldFrames);
    if (speed < kTopSpeed)
        ++d.padHeldFrames;
    const WindowArea area = PictureInWindow();
    MoveAlong(&d.windowX, &d.padRestX, x * speed * area.scale, area.left, area.right);
    MoveAlong(&d.windowY, &d.padRestY, y * speed * area.scale, area.top, area.bottom);
}

}  // namespace kit::detail
