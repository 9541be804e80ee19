// The build without a logbook: landings are graded and reported as always, and nothing is
// offered to a logbook, so no failure of one can be told.
#include "app/LogbookNotice.h"

void StartLogbookNotices(const std::function<void()>& /*post*/) {}

void StopLogbookNotices() {}

std::string LogbookFailureText() {
    return {};
}

void OfferGradingToLogbook(const LandingResult& /*result*/) {}

void SetLogbookPattern(const std::string& /*pattern*/) {}
