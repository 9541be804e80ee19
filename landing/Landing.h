// The landing evaluation: the monitor that follows each approach, the grading of the
// touchdown, and the report's texts and file.
#pragma once

#include "landing/FlightRecords.h"
#include "landing/FlightTrace.h"
#include "landing/GradeLanding.h"
#include "landing/LandingMonitor.h"
#include "landing/LandingReport.h"
#include "landing/LandingResult.h"
#include "landing/LocalClock.h"
