// Landings for the debrief's tests, known by construction: a straight-in approach on the 3-degree
// path from beyond the 1000 ft gate to the aiming point, on the synthetic east runway, and a
// logbook holding such landings.
#pragma once

#include "logbook/LogbookLanding.h"

#include <string>
#include <vector>

namespace debrieftest {

inline constexpr double kRightFt = 12.0;
inline constexpr double kNoseUpDeg = 2.5;

// Touches down at the aiming point, kRightFt right of the centre line, pitched kNoseUpDeg up,
// and rolls for five seconds, its nine rows graded "v1" to "v8" "Great!" after the time
// "10 : 20 : 3n"; `n` changes the airport, runway, pattern and simulator it is
// filed under.
logbook::LogbookLanding KnownApproach(int n = 0);

// The 3-degree path's height at `alongFt` past the threshold.
double PathHeightFt(double alongFt);

// A new logbook at `path` holding `landings`, in order; false when it could not be written.
bool WriteLogbook(const std::string& path, const std::vector<logbook::LogbookLanding>& landings);

} // namespace debrieftest
