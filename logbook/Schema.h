// The logbook's schema and the steps from each version to the next. A new file goes through
// every step from the first, so a fresh logbook and a migrated one are the same.
#pragma once

#include "analysis/LandingRecord.h"

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace logbook {

class Statement;

// Brings the database to kSchemaVersion, each step in one transaction with its user_version;
// returns the version reached, or nothing with the reason.
std::optional<std::int32_t> MigrateSchema(sqlite3* db, std::string& error);

// Binds the measures' columns as parameters 1 to 5 of an insert or update.
Statement& BindMeasures(Statement& statement, const analysis::LandingMeasures& measures);

} // namespace logbook
