#include "simulator/flight/HandControls.h"

#include "simulator/UnitFactors.h"

#include <cmath>

namespace simulator::flight {

HandControls HoldingControls(const AircraftState& s) {
    HandControls h;
    h.elevator = Clamp(s.pitchDeg / kPitchPerElevatorDeg, -1.0, 1.0);
    h.aileron = Clamp(s.bankDeg / kBankPerAileronDeg, -1.0, 1.0);
    h.throttle = Clamp(s.thrust, 0.0, 1.0);
    h.flaps = static_cast<int>(std::lround(Clamp(s.flaps, 0.0, 1.0) * kFullFlaps));
    h.brakes = Clamp(s.brakes, 0.0, 1.0);
    return h;
}

HandControls Applied(HandControls h, const HandInput& input) {
    auto move = [&input](double now, double lo, double hi) {
        return Clamp(input.step ? now + input.value : input.value, lo, hi);
    };
    switch (input.axis) {
    case HandAxis::Elevator:
        h.elevator = move(h.elevator, -1.0, 1.0);
        break;
    case HandAxis::Aileron:
        h.aileron = move(h.aileron, -1.0, 1.0);
        break;
    case HandAxis::Throttle:
        h.throttle = move(h.throttle, 0.0, 1.0);
        break;
    case HandAxis::Flaps:
        h.flaps = static_cast<int>(std::lround(move(h.flaps, 0.0, kFullFlaps)));
        break;
    case HandAxis::Brakes:
        h.brakes = move(h.brakes, 0.0, 1.0);
        break;
    }
    return h;
}

Controls FlyByHand(const HandControls& h, const AircraftState& s, double dt) {
    Controls c;
    c.pitchDeg = kPitchPerElevatorDeg * h.elevator;
    c.bankDeg = kBankPerAileronDeg * h.aileron;
    c.thrust = h.throttle;
    c.flaps = static_cast<double>(h.flaps) / kFullFlaps;
    c.brakes = h.brakes;
    c.spoilers = s.onGround && h.throttle < kGroundSpoilerThrottle;
    c.groundHeadingDeg = Wrap360(s.headingDeg + kSteerPerAileronDegS * h.aileron * dt);
    return c;
}

} // namespace simulator::flight
