// How the gateway places an aircraft it knows on the approach: at the speed that aircraft
// flies it, with flaps, elevator trim and power set so that, hands off, it holds that speed and
// the 3-degree path's descent. The trainer's starts are an airliner's speeds, which a light
// aircraft cannot fly; the trainer's own record of the placement stays as it wrote it.
#pragma once

#include <optional>
#include <string_view>

namespace simulator::flightgear {

inline constexpr double kApproachPathDeg = 3.0;

struct ApproachTrim {
    std::string_view aircraft; // fgfs's --aircraft name
    double speedKt;            // indicated
    double flaps;              // FlightGear's 0 up .. 1 full
    double elevatorTrim;       // FlightGear's -1 full nose up .. +1 full nose down
    double throttle;           // 0 idle .. 1 full
    double pitchDeg;           // nose up, as it settles trimmed on the path
    // The throttle lever the aircraft reads: some copy their own lever to the engine's
    // throttle every frame, which a write to the engine's would not outlast.
    std::string_view throttleProperty;
};

// The aircraft's row; none for one the gateway has no numbers for.
std::optional<ApproachTrim> ApproachTrimFor(std::string_view aircraft);

// The descent of the 3-degree path at this true airspeed in still air (negative).
double PathVerticalSpeedFpm(double trueAirspeedFps);

} // namespace simulator::flightgear
