#pragma once
// Game controllers for tests: events pushed as SDL sends them, and a pad
// plugged in as SDL's virtual controller (its buttons and sticks then reach
// the game through SDL's own controller handling).

#include <SDL.h>
#include <gtest/gtest.h>

namespace pad_test {

inline void PushPadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

inline void PushPadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

inline void PushPadDevice(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A controller plugged in while it lives and pulled out when it goes. Its
// state changes reach the game as SDL's controller events once the kit has
// opened it (on the next snapshot after it was plugged in).
class VirtualPad {
  public:
    explicit VirtualPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER)
        : index_(SDL_JoystickAttachVirtual(type, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX,
                                           0)) {
        if (index_ >= 0)
            id_ = SDL_JoystickGetDeviceInstanceID(index_);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return index_ >= 0; }
    int index() const { return index_; }
    SDL_JoystickID id() const { return id_; }
    // The kit's handle of the pad, null while the kit has not opened it.
    SDL_Joystick* opened() const { return SDL_JoystickFromInstanceID(id_); }

    void button(SDL_GameControllerButton b, bool down) {
        ASSERT_NE(opened(), nullptr);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(opened(), b, down ? 1 : 0), 0) << SDL_GetError();
    }
    void axis(SDL_GameControllerAxis a, int value) {
        ASSERT_NE(opened(), nullptr);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(opened(), a, static_cast<Sint16>(value)), 0)
            << SDL_GetError();
    }
    // A trigger pulled all the way or let go. SDL reads a trigger's whole
    // travel from a raw axis's whole range, so a trigger at rest is the raw
    // axis at its minimum (a raw 0 reads as pulled half way).
    void trigger(SDL_GameControllerAxis a, bool pulled) {
        axis(a, pulled ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
    }
    void unplug() {
        if (index_ < 0)
            return;
        // The index moves down when pads plugged in before this one go.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
        index_ = -1;
    }

  private:
    int index_ = -1;
    SDL_JoystickID id_ = -1;
};

}  // namespace pad_test
