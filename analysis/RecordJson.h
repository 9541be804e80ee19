// The landing record's JSON form: one line per landing, keys in a fixed order, numbers in the
// shortest text that reads back to the same double, and a missing figure as null. The reader
// takes that form back to an equal record.
#pragma once

#include "analysis/LandingRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace analysis {

// The record as one line of JSON, without the line feed.
std::string RecordToJson(const LandingRecord& record);

// The record of one line; nothing for a line that is not a record of this version.
std::optional<LandingRecord> RecordFromJson(std::string_view line);

} // namespace analysis
