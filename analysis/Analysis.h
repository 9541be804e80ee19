// The touchdown analysis: its own connection to the simulator, the measures of each landing
// from the armed runway, and the plain landing record with its JSON form.
#pragma once

#include "analysis/AnalysisLink.h"
#include "analysis/AnalysisSample.h"
#include "analysis/LandingRecord.h"
#include "analysis/LandingTracker.h"
#include "analysis/Measures.h"
#include "analysis/RecordJson.h"
#include "analysis/RunwayFrame.h"
