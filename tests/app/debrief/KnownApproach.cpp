/*
 * Builds landings whose figures can be worked out by hand and files them in a logbook.
 * KnownApproach describes a flight at constant ground speed down the slope of PathHeightFt, has it
 * flown into samples, and takes the contact index and then the measures from those samples.
 * WriteLogbook adds such landings one by one and stops at the first that fails.
 */
#include "tests/app/debrief/KnownApproach.h"

#include "analysis/Measures.h"
#include "logbook/Logbook.h"
#include "tests/analysis/SyntheticFlight.h"

#include <cmath>
#include <numbers>

namespace debrieftest {

namespace {

constexpr double kStartAlongFt = -21000.0;
constexpr double kGroundSpeedKt = 120.0;
// Metres in a nautical mile, over metres in a foot, over seconds in an hour: 120 knots is about
// 202.5 ft/s.
constexpr double kFeetPerSecondPerKnot = 1852.0 / 0.3048 / 3600.0;

} // namespace

double PathHeightFt(double alongFt) {
    return (analysis::kAimingPointFt - alongFt) * std::tan(3.0 * std::numbers::pi / 180.0);
}

logbook::LogbookLanding KnownApproach(int n) {
    analysis::testing::FlightShape shape;
    shape.startAlongFt = kStartAlongFt;
    shape.rightFt = kRightFt;
    shape.groundSpeedKt = kGroundSpeedKt;
    const double speedFps = kGroundSpeedKt * kFeetPerSecondPerKnot;
    // The 22000 ft to the aiming point take about 108.6 s; the rest is the roll, where the path
    // height is below zero.
    shape.seconds = (analysis::kAimingPointFt - kStartAlongFt) / speedFps + 5.0;
    shape.heightFt = [speedFps](double t) { return PathHeightFt(kStartAlongFt + speedFps * t); };
    logbook::LogbookLanding landing;
    const char* airports[] = {"KSEA", "KSEA", "EDDF"};
    const char* runways[] = {"16L", "34R", "25C"};
    const char* patterns[] = {"8 NM", "4 NM", "8 NM"};
    const char* simulators[] = {"vrek-sim", "vrek-sim", "FlightGear"};
    landing.time = "2027-01-02 00:1" + std::to_string(n % 10) + ":00";
    // `n` must not be negative, as it indexes these arrays; 3 files the landing like 0.
    landing.airport = airports[n % 3];
    landing.runway = runways[n % 3];
    landing.pattern = patterns[n % 3];
    landing.simulator = simulators[n % 3];
    landing.rows.push_back({"10 : 20 : 3" + std::to_string(n % 10), ""}); // the time, ungraded
    for (int row = 1; row < 9; ++row) {
        landing.rows.push_back({"v" + std::to_string(row), "Great!"});
    }
    landing.record.runway = analysis::testing::EastRunway();
    landing.record.samples = analysis::testing::Fly(shape);
    for (analysis::AnalysisSample& s : landing.record.samples) {
        // Has to precede MeasureLanding, which reads these samples.
        s.pitchDeg = -kNoseUpDeg; // the simulator's sign
    }
    landing.record.contactIndex = analysis::testing::FirstContact(landing.record.samples);
    landing.record.measures = analysis::MeasureLanding(
        landing.record.samples, landing.record.contactIndex, landing.record.runway);
    return landing;
}

bool WriteLogbook(const std::string& path, const std::vector<logbook::LogbookLanding>& landings) {
    std::string error;
    std::optional<logbook::Logbook> book = logbook::Logbook::Open(path, error);
    for (const logbook::LogbookLanding& landing : landings) {
        if (!book || !book->Add(landing, error)) {
            return false;
        }
    }
    // Also answers for an empty list, where the loop never tests whether the logbook opened.
    return book.has_value();
}

} // namespace debrieftest
