#include "tests/logbook/KnownLanding.h"

#include "analysis/Measures.h"
#include "tests/analysis/SyntheticFlight.h"

namespace logbook::testing {

using analysis::testing::EastRunway;
using analysis::testing::FirstContact;
using analysis::testing::Fly;

// From 5 ft above the runway, 600 ft past its threshold, sinking at 120 to 360 ft/min by `n`.
logbook::LogbookLanding KnownLanding(int n) {
    analysis::testing::FlightShape shape;
    shape.startAlongFt = 600.0;
    shape.rightFt = 4.0 + n % 7;
    shape.seconds = 4.0;
    const double sinkFps = (120.0 + n % 5 * 60.0) / 60.0;
    shape.heightFt = [sinkFps](double t) { return 5.0 - sinkFps * t; };
    logbook::LogbookLanding landing;
    landing.time = "2027-01-02 00:10:0" + std::to_string(n % 10);
    landing.simulator = "vrek-sim";
    landing.airport = "KSEA";
    landing.runway = "16L";
    landing.pattern = "8 NM";
    for (int row = 0; row < 9; ++row) {
        landing.rows.push_back(
            {"value " + std::to_string(row + n), row % 2 == 0 ? "Good" : "Fair"});
    }
    landing.record.runway = EastRunway();
    landing.record.samples = Fly(shape);
    landing.record.contactIndex = FirstContact(landing.record.samples);
    landing.record.measures = analysis::MeasureLanding(
        landing.record.samples, landing.record.contactIndex, landing.record.runway);
    return landing;
}

} // namespace logbook::testing
