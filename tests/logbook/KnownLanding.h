// A landing of the logbook known by construction: a short flight onto the synthetic east runway,
// its measures from the analysis, nine graded rows.
#pragma once

#include "logbook/LogbookLanding.h"

namespace logbook::testing {

// `n` tells the landings of one test apart: the sink rate, the offset and the rows differ.
LogbookLanding KnownLanding(int n);

} // namespace logbook::testing
