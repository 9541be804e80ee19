// The touchdown grading: turns what the monitor froze into the nine rows of a report.
#pragma once

#include "landing/LandingResult.h"

// The latest landing's rows; empty until the first grading. Written on the link thread only.
extern LandingResult g_landingResult;

// Grades the monitor's touchdown into g_landingResult, then posts a copy to the window.
void GradeLanding();
