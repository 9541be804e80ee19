/*
 * Compares two joystick readings and lists the control moves between them: positions for the axes,
 * on or off for the brakes, one step for each new press of a flap button.
 */
#include "simulator/window/JoystickMapping.h"

#include <cmath>
#include <cstddef>

namespace simulator::window {

namespace {

constexpr double kDeadZone = 0.04; // a centred stick rests within this
constexpr double kMoved = 0.005;   // less is noise

double Centred(double v) {
    return std::fabs(v) < kDeadZone ? 0.0 : v;
}

// An axis missing from the last reading counts as moved, so a first reading sends the position of
// each mapped axis it has.
bool Moved(const JoystickReading& now, const JoystickReading& last, std::size_t axis) {
    return axis < now.axes.size() &&
           (axis >= last.axes.size() || std::fabs(now.axes[axis] - last.axes[axis]) > kMoved);
}

bool Pressed(const JoystickReading& r, std::size_t button) {
    return button < r.buttons.size() && r.buttons[button];
}

} // namespace

std::vector<HandInput> JoystickInputs(const JoystickReading& now, const JoystickReading& last) {
    std::vector<HandInput> inputs;
    if (Moved(now, last, 0)) {
        inputs.push_back({HandAxis::Aileron, Centred(now.axes[0]), false});
    }
    if (Moved(now, last, 1)) {
        inputs.push_back({HandAxis::Elevator, Centred(now.axes[1]), false});
    }
    if (Moved(now, last, 2)) {
        // Turns the lever's range round: -1, fully forward, gives 1.0, the middle 0.5 and +1 gives
        // 0.
        inputs.push_back({HandAxis::Throttle, (1.0 - now.axes[2]) / 2.0, false});
    }
    if (Pressed(now, 0) != Pressed(last, 0)) {
        inputs.push_back({HandAxis::Brakes, Pressed(now, 0) ? 1.0 : 0.0, false});
    }
    if (Pressed(now, 1) && !Pressed(last, 1)) {
        inputs.push_back({HandAxis::Flaps, 1.0, true});
    }
    if (Pressed(now, 2) && !Pressed(last, 2)) {
        inputs.push_back({HandAxis::Flaps, -1.0, true});
    }
    return inputs;
}

} // namespace simulator::window
