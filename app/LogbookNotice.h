// The logbook as the main window sees it: the grading handed on from the link thread, the
// pattern from each arming, and a logbook that cannot be kept told to the pilot once. Where the
// build has no logbook, each of these does nothing.
#pragma once

#include "landing/LandingResult.h"

#include <functional>
#include <string>

// From the window's start to its end: a failure of the logbook calls `post`, from whichever
// thread found it, to post the notice kNoticeLogbook. Stop after the analysis has stopped.
void StartLogbookNotices(const std::function<void()>& post);
void StopLogbookNotices();

// The text for the pilot of the failure last posted.
std::string LogbookFailureText();

// The graded rows, for the landing the analysis stores next. Link thread.
void OfferGradingToLogbook(const LandingResult& result);

// The pattern of the start just armed, for the landing the analysis stores next.
void SetLogbookPattern(const std::string& pattern);
