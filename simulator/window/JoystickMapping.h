// What a joystick's axes and buttons do to the hand controls: the stick's x axis the ailerons,
// its y axis the elevator (pulled back: nose up), a third axis the throttle lever (forward:
// full power); button 1 held the brakes, buttons 2 and 3 the flaps down and up a detent.
// Only what moved since the last reading is sent, so the keyboard can still move the rest.
#pragma once

#include "simulator/HandInput.h"

#include <vector>

namespace simulator::window {

// Axes from -1 to 1 as the device reports them (y positive pulled back, the lever positive
// pulled back), buttons down or not.
struct JoystickReading {
    std::vector<double> axes;
    std::vector<bool> buttons;
};

std::vector<HandInput> JoystickInputs(const JoystickReading& now, const JoystickReading& last);

} // namespace simulator::window
