// How the automatic pilot lands: the styles, and the targets of one approach drawn for a style
// with a little variation.
#pragma once

#include "simulator/world/SeededRandom.h"

#include <optional>
#include <string_view>

namespace simulator::world {

// Hand: no automatic pilot; the hand controls fly the aircraft.
enum class PilotStyle { Smooth, Firm, Float, Crab, Offset, Bank, Bounce, GoAround, Manual, Hand };

std::optional<PilotStyle> ParsePilotStyle(std::string_view name);
const char* PilotStyleName(PilotStyle style);
// "smooth, firm, ..." for messages.
const char* PilotStyleNames();

// The styles FlightGear's own pilot program flies the c172p in, and the same for messages.
bool FlightGearFlies(PilotStyle style);
inline constexpr const char* kFlightGearStyleNames = "smooth, firm, float, offset or bounce";

struct StyleTargets {
    double approachSpeedKt = 140.0;
    double flareHeightFt = 30.0;     // wheel height at which the flare begins
    double touchdownSinkFpm = 150.0; // sink rate the flare ends in
    bool idleInFlare = true;         // thrust to idle in the flare, or hold the speed
    bool keepCrab = false;           // no decrab before the wheels touch
    double centrelineOffsetFt = 0.0; // right of the centre line, positive
    double touchdownBankDeg = 0.0;   // bank held through the flare, right positive
    double bounceHeightFt = 0.0;     // pitch up at the first touch to lift the wheels this high
    double goAroundHeightFt = -1.0;  // climb away when the wheels get this low
};

StyleTargets DrawTargets(PilotStyle style, SeededRandom& random);

} // namespace simulator::world
