/*
 * Keeps at most one SDL joystick open and turns its state into plain numbers: Open starts the
 * subsystem, Read copes with plugging and unplugging, and the destructor undoes both.
 */
#include "simulator/window/Joystick.h"

#include <SDL.h>

namespace simulator::window {

std::unique_ptr<Joystick> Joystick::Open() {
    // The simulator takes SIGINT and SIGTERM through its own descriptor.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL has no window of its own here to hold the focus, and without this hint it drops joystick
    // input while unfocused.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        return nullptr;
    }
    return std::unique_ptr<Joystick>(new Joystick);
}

Joystick::~Joystick() {
    if (stick_ != nullptr) {
        SDL_JoystickClose(static_cast<SDL_Joystick*>(stick_));
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

std::optional<JoystickReading> Joystick::Read() {
    SDL_JoystickUpdate();
    auto* stick = static_cast<SDL_Joystick*>(stick_);
    // A stick that was pulled out is closed first, so the same call can open another in its place.
    if (stick != nullptr && !SDL_JoystickGetAttached(stick)) {
        SDL_JoystickClose(stick);
        stick = nullptr;
        name_.clear();
    }
    if (stick == nullptr && SDL_NumJoysticks() > 0 && (stick = SDL_JoystickOpen(0)) != nullptr) {
        const char* name = SDL_JoystickName(stick);
        name_ = name != nullptr && *name != '\0' ? name : "joystick";
    }
    stick_ = stick;
    if (stick == nullptr) {
        return std::nullopt;
    }
    JoystickReading r;
    for (int i = 0; i < SDL_JoystickNumAxes(stick); ++i) {
        // Raw axes run from -32768 to 32767, so the negative end can come out a hair below -1.
        r.axes.push_back(SDL_JoystickGetAxis(stick, i) / 32767.0);
    }
    for (int i = 0; i < SDL_JoystickNumButtons(stick); ++i) {
        r.buttons.push_back(SDL_JoystickGetButton(stick, i) != 0);
    }
    return r;
}

} // namespace simulator::window
