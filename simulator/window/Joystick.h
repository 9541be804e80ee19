// The first joystick plugged in, read through SDL's joystick subsystem alone (no video, no
// signal handlers of its own). Without SDL's joystick support there is no Joystick; without a
// stick plugged in, Read() gives nothing and looks again at the next call.
#pragma once

#include "simulator/window/JoystickMapping.h"

#include <memory>
#include <optional>
#include <string>

namespace simulator::window {

class Joystick {
public:
    // Nothing when the joystick subsystem cannot start.
    static std::unique_ptr<Joystick> Open();
    ~Joystick();
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    std::optional<JoystickReading> Read();
    // The stick's name; empty while none is plugged in.
    std::string Name() const { return name_; }

private:
    Joystick() = default;

    void* stick_ = nullptr; // SDL_Joystick
    std::string name_;
};

} // namespace simulator::window
