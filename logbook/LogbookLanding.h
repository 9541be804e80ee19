// One landing as the logbook keeps it: when and where it was flown, the nine rows as the
// trainer graded them (none when the grading did not reach the logbook), and the analysis's
// whole record, every measure and every sample.
#pragma once

#include "analysis/LandingRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace logbook {

struct GradedRow {
    std::string value;
    std::string grade;

    bool operator==(const GradedRow&) const = default;
};

struct LogbookLanding {
    std::int64_t id = 0; // given by the logbook when stored
    std::string time;    // local, "YYYY-MM-DD HH:MM:SS"
    std::string simulator;
    std::string airport;
    std::string runway;
    std::string pattern;
    std::vector<GradedRow> rows;
    analysis::LandingRecord record;

    bool operator==(const LogbookLanding&) const = default;
};

// The columns a list of landings shows, without the samples.
struct LandingSummary {
    std::int64_t id = 0;
    std::string time;
    std::string simulator;
    std::string airport;
    std::string runway;
    std::string pattern;
    double touchdownRateFpm = 0.0;
    std::optional<double> pastThresholdFt;
    std::optional<double> rightOfCentreFt;
    double peakG = 0.0;
    std::int32_t bounces = 0;

    bool operator==(const LandingSummary&) const = default;
};

} // namespace logbook
