// The trainer's process-wide state (the link, the armed start, the runway table, the landing
// monitor) back at its program-start values, for each window test to start from.
#pragma once

#include "approach/Approach.h"
#include "landing/LandingMonitor.h"
#include "simlink/LinkState.h"

inline void ResetTrainerStateForTest() {
    ResetLinkStateForTest();
    ResetStartPositionForTest();
    ResetRunwayTableForTest();
    ResetLandingMonitorForTest();
}
