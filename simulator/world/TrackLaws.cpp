/*
 * Steers in proportion to error: a track error becomes a limited bank, a sideways distance a
 * limited cut across the course.
 */
#include "simulator/world/TrackLaws.h"

#include "simulator/UnitFactors.h"

#include <cmath>

namespace simulator::world {

namespace {

constexpr double kBankPerTrackError = 2.5;
constexpr double kJoiningDistanceM = 700.0;

} // namespace

double BankForTrack(double desiredTrackDeg, double groundTrackDeg, double limitDeg) {
    double error = Wrap180(desiredTrackDeg - groundTrackDeg);
    return Clamp(kBankPerTrackError * error, -limitDeg, limitDeg);
}

double JoiningTrack(double courseDeg, double crossM, double offsetM) {
    // From 700 m right of the line this is 45 degrees, held to 30: course 090 gives track 060.
    double across = Degrees(std::atan2(crossM - offsetM, kJoiningDistanceM));
    return Wrap360(courseDeg - Clamp(across, -30.0, 30.0));
}

} // namespace simulator::world
