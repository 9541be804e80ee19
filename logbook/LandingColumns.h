// The columns of a list of landings as text: the same for vrek-tool's list and csv and for the
// debrief window's export, so a script and the pilot read the same figures.
#pragma once

#include "logbook/LogbookLanding.h"

#include <optional>
#include <string>

namespace logbook {

// The header line of the CSV form, with its line end.
extern const char* const kLandingCsvHeader;

// One landing's columns, joined by `separator`, with a line end; `csv` quotes each field that
// holds a comma, a quote or a line end.
std::string LandingColumns(const LandingSummary& s, const char* separator, bool csv);

// A measure as the columns show it: one decimal, or empty when absent.
std::string ColumnFigure(const std::optional<double>& value);

} // namespace logbook
