// What the hand controls ask of the built-in flight model. The stick commands attitude: the
// elevator sets the pitch the aircraft holds, the ailerons its bank; the throttle sets the
// thrust, the flaps their detent, the brakes their pressure on the ground.
#pragma once

#include "simulator/HandInput.h"
#include "simulator/flight/FlightModel.h"

namespace simulator::flight {

constexpr double kPitchPerElevatorDeg = 15.0; // full back: 15 degrees nose up
constexpr double kBankPerAileronDeg = 30.0;   // full right: 30 degrees right wing down
constexpr double kSteerPerAileronDegS = 3.0;  // nose-wheel turn on the ground at full aileron
// Below this throttle on the ground the ground spoilers stand up, as when armed for landing.
constexpr double kGroundSpoilerThrottle = 0.1;

// The control positions that keep the aircraft as it is: its pitch, bank, thrust and flaps.
HandControls HoldingControls(const AircraftState& s);
// `h` with `input` applied, kept within each control's travel.
HandControls Applied(HandControls h, const HandInput& input);
// What the controls ask of the aircraft for one step of `dt` seconds.
Controls FlyByHand(const HandControls& h, const AircraftState& s, double dt);

} // namespace simulator::flight
