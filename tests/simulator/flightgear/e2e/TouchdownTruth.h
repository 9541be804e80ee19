// FlightGear's own record of the landing: the CSV its flight model writes at its own rate
// (120 steps a second) from the output directive file the test hands fgfs. Touchdown is the
// first step with any wheel bearing weight after the aircraft was high in the air.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fge2e {

// The output directive file that writes `csv`.
std::string OutputDirective(const std::filesystem::path& csv);

struct TruthStep {
    double timeS = 0.0;
    bool wow = false;
    double verticalSpeedFps = 0.0;
    double calibratedKt = 0.0;
    double pitchDeg = 0.0; // nose up positive
    double rollDeg = 0.0;  // right wing down positive
    double headingTrueDeg = 0.0;
    double trackTrueDeg = 0.0;
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double aglFt = 0.0;
    double groundspeedKt = 0.0;
    double loadFactor = 0.0; // JSBSim's Nz
};

struct Range {
    double lo = 0.0;
    double hi = 0.0;
    bool Holds(double v, double widen) const { return v >= lo - widen && v <= hi + widen; }
};

struct Touchdown {
    TruthStep step; // the first step on the wheels
    Range sinkFpm, airspeedKt, pitchDeg, bankDeg, headingTrueDeg, sideslipDeg;
    // From the first step below 51 ft to touchdown, the trainer's way: the mean of the ground
    // speeds at the two ends times the time between them.
    double flareDistanceFt = 0;
    double flareSeconds = 0;
    double peakG = 0.0; // the largest Nz in the second from touchdown
    int bounces = 0;    // wheels back on the ground after leaving it, until the roll stops
};

std::vector<TruthStep> ReadTruth(const std::filesystem::path& csv);
// The ranges over the `frameS` before touchdown, in the trainer's signs (bank left wing down
// positive, sideslip track minus heading); nothing when the record holds no landing.
std::optional<Touchdown> FindTouchdown(const std::vector<TruthStep>& steps, double frameS);

} // namespace fge2e
