// One landing's measures as the debrief's table lists them: the nine rows as the trainer graded
// them, then the analysis's measures, each as an item and its text.
#pragma once

#include "logbook/LogbookLanding.h"

#include <string>
#include <vector>

namespace debrief {

struct MeasureRow {
    std::string item;
    std::string value;

    bool operator==(const MeasureRow&) const = default;
};

std::vector<MeasureRow> MeasureRows(const logbook::LogbookLanding& landing);

} // namespace debrief
