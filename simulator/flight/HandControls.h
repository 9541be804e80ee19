// The controls of the aircraft flown by hand, as the keyboard, a joystick or the `control`
// command leave them, and what they ask of the flight model. The stick commands attitude: the
// elevator sets the pitch the aircraft holds, the ailerons its bank; the throttle sets the
// thrust, the flaps their detent, the brakes their pressure on the ground.
#pragma once

#include "simulator/flight/FlightModel.h"

namespace simulator::flight {

constexpr int kFullFlaps = 3;                 // detents 0 (up) to 3 (full)
constexpr double kPitchPerElevatorDeg = 15.0; // full back: 15 degrees nose up
constexpr double kBankPerAileronDeg = 30.0;   // full right: 30 degrees right wing down
constexpr double kSteerPerAileronDegS = 3.0;  // nose-wheel turn on the ground at full aileron
// Below this throttle on the ground the ground spoilers stand up, as when armed for landing.
constexpr double kGroundSpoilerThrottle = 0.1;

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

// The control positions that keep the aircraft as it is: its pitch, bank, thrust and flaps.
HandControls HoldingControls(const AircraftState& s);
// `h` with `input` applied, kept within each control's travel.
HandControls Applied(HandControls h, const HandInput& input);
// What the controls ask of the aircraft for one step of `dt` seconds.
Controls FlyByHand(const HandControls& h, const AircraftState& s, double dt);

} // namespace simulator::flight
