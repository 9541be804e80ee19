#include "simulator/flightgear/ApproachTrim.h"

#include <cmath>

namespace simulator::flightgear {

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr double kDegPerRad = 57.29577951308232;

// Found by placing each aircraft at 4 NM on PHNL 08L's path in FlightGear 2020.3 (JSBSim, still
// air, 13 ft field) with its engine started as the gateway starts it, and trying trims until
// 20 s hands off held speed and descent (the c172p's slow pitch oscillation is the limit: a
// trim 0.01 off, or power 0.05 off, swings the descent by more than 200 ft/min).
constexpr ApproachTrim kTable[] = {
    // c172p: 65 kt is its approach speed with flaps 10 (the handbook's 60-70 kt), well above
    // its 48 kt stall with them and below their 110 kt limit; flaps 10 (the first notch) leave
    // room to add more on final. Elevator trim -0.05 (a little nose up) and power 0.55 (about
    // 2000 rpm) held 64.6-68.4 kt, 368-488 ft/min down (the path's is 347) and pitch -1.5 to
    // -0.4 degrees for 20 s; the aircraft flies the path at 2.85 degrees angle of attack, so
    // its pitch is -0.15 degrees. Its lever is current-engine's, copied to the engine.
    {"c172p", 65.0, 0.333, -0.05, 0.55, -0.15, "/controls/engines/current-engine/throttle"},
};

} // namespace

std::optional<ApproachTrim> ApproachTrimFor(std::string_view aircraft) {
    for (const ApproachTrim& row : kTable) {
        if (row.aircraft == aircraft) {
            return row;
        }
    }
    return std::nullopt;
}

double PathVerticalSpeedFpm(double trueAirspeedFps) {
    return -trueAirspeedFps * kSecondsPerMinute * std::sin(kApproachPathDeg / kDegPerRad);
}

} // namespace simulator::flightgear
