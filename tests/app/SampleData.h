// What the window tests of every window layer start from: a graded landing and two airports of
// the sample runway file.
#pragma once

#include "landing/LandingResult.h"

// A landing with a value and a grade in every row that has them.
inline LandingResult SampleLanding() {
    LandingResult result;
    result.rows = {{
        {"10 : 20 : 30", ""},
        {"160", "Great!"},
        {"1250", "Perfect!"},
        {"0.05", "Okay"},
        {"128", "Perfect!"},
        {"5.0", "Perfect!"},
        {"0.4", "Perfect!"},
        {"145.0 [1.5]", "Great!"},
        {"720", "Okay"},
    }};
    return result;
}

// RKSI (15L, 15R, 33R, 33L) and RKSS (14L, 32R, 14R, 32L), as resources/r4.csv has them.
inline constexpr const char* kSampleRunwayFile =
    "RKSI,0151,37.47819,126.43440,23,144.8,12303,110.70,197,-8.0\n"
    "RKSI,0152,37.47565,126.43097,23,144.8,12303,111.50,197,-8.0\n"
    "RKSI,0332,37.45355,126.46334,23,324.8,12303,110.30,197,-8.0\n"
    "RKSI,0331,37.45102,126.45992,23,324.8,12303,109.90,197,-8.0\n"
    "RKSS,0141,37.57063,126.77757,59,143.0,11811,110.10,148,-8.0\n"
    "RKSS,0322,37.54777,126.80642,59,323.0,11811,0,148,-8.0\n"
    "RKSS,0142,37.56708,126.77629,59,143.0,10499,109.50,148,-8.0\n"
    "RKSS,0321,37.54675,126.80193,59,323.0,10499,110.90,148,-8.0\n";
