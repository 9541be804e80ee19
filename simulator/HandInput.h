// The controls of an aircraft flown by hand, as the keyboard, a joystick or the `control`
// command leave them, and one change of one of them: what the window and the commands hand to
// an aircraft source.
#pragma once

namespace simulator {

constexpr int kFullFlaps = 3; // detents 0 (up) to 3 (full)

struct HandControls {
    double elevator = 0.0; // -1 full forward (nose down) to +1 full back (nose up)
    double aileron = 0.0;  // -1 full left to +1 full right
    double throttle = 0.0; // 0 idle to 1 full
    int flaps = kFullFlaps;
    double brakes = 0.0; // 0 off to 1 full
};

enum class HandAxis { Elevator, Aileron, Throttle, Flaps, Brakes };

// One change of one control: to a position, or by a step from where it is.
struct HandInput {
    HandAxis axis = HandAxis::Elevator;
    double value = 0.0;
    bool step = false;
};

} // namespace simulator
