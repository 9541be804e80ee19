// The trainer's logbook: the analysis thread stores each landing it measures, with the rows the
// trainer graded last and the pattern armed last. A logbook that cannot be opened or written
// is told once to the failure notice, and the trainer goes on; the report file never depends
// on it.
#pragma once

#include "logbook/LogbookLanding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace logbook {

// Told once per run, on the analysis thread, with the logbook's path and the reason; it must only
// post and return.
using FailureNotice = void (*)(const std::string& path, const std::string& reason);
void SetFailureNotice(FailureNotice notice);

// Told on the analysis thread of each landing stored, with the logbook's path and the landing's
// id; it must only post and return.
using StoredNotice = void (*)(const std::string& path, std::int64_t id);
void SetStoredNotice(StoredNotice notice);

// The rows of the latest grading, taken by the next landing stored within kGradingKeptS: the
// trainer grades at the touchdown and the analysis stores once the roll has stopped, so an older
// grading belongs to a landing the analysis never cut. Link thread.
inline constexpr int kGradingKeptS = 300;
void OfferGrading(std::vector<GradedRow> rows);
// The pattern of the latest arming. Window thread.
void SetArmedPattern(const std::string& pattern);

// Stores `landing` in the logbook at `path` with the offered grading, the armed pattern and the
// local time; the logbook stays open while the path stays the same. Analysis thread.
void StoreLanding(LogbookLanding landing, const std::string& path);

// The local date and time, "YYYY-MM-DD HH:MM:SS".
std::string LocalTimestamp();

// Closes the logbook, forgets the grading, the pattern and a failure told. Tests only.
void ResetLogbookForTest();

} // namespace logbook
