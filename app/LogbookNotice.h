// The logbook as the main window sees it: the grading handed on from the link thread, the
// pattern from each arming, and a logbook that cannot be kept told to the pilot once.
#pragma once

#include "landing/LandingResult.h"

#include <string>

class QObject;

// From the window's start to its end: a failure of the logbook is posted to `receiver` as the
// notice kNoticeLogbook. Stop after the analysis has stopped.
void StartLogbookNotices(QObject* receiver);
void StopLogbookNotices();

// The text for the pilot of the failure last posted.
std::string LogbookFailureText();

// The graded rows, for the landing the analysis stores next. Link thread.
void OfferGradingToLogbook(const LandingResult& result);
