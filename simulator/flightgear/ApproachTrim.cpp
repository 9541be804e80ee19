#include "simulator/flightgear/ApproachTrim.h"

#include <cmath>

namespace simulator::flightgear {

namespace {

constexpr double kSecondsPerMinute = 60.0;
constexpr double kDegPerRad = 57.29577951308232;

// Found by placing each aircraft at 4 NM on PHNL 08L's path in FlightGear 2020.3 (JSBSim, still
// air, 13 ft field) and trimming until 20 s hands off held speed and descent.
constexpr ApproachTrim kTable[] = {
    // c172p: 65 kt is its approach speed with flaps 10 (the handbook's 60-70 kt), slow enough
    // to land from and well above its 48 kt stall with them; flaps 10 (the first notch) leave
    // room to add more on final. The trim and power are what held 65 kt and about 345 ft/min
    // down hands off; the pitch is where it settled.
    {"c172p", 65.0, 0.333, -0.05, 0.45, 1.0},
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

std::string_view ApproachTrimAircraft() {
    return "c172p";
}

double PathVerticalSpeedFpm(double trueAirspeedFps) {
    return -trueAirspeedFps * kSecondsPerMinute * std::sin(kApproachPathDeg / kDegPerRad);
}

} // namespace simulator::flightgear
