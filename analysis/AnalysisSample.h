// What the analysis asks the simulator for at every simulator frame, on its own connection: one
// record of 64-bit floats in the order of kAnalysisData, starting at dwData of the data message.
#pragma once

#include <cstddef>
#include <iterator>

namespace analysis {

struct AnalysisSample {
    double timeS = 0.0; // the simulator's clock; only differences are used
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double altitudeFt = 0.0;
    double heightAglFt = 0.0;
    double groundSpeedKt = 0.0;
    double trackTrueDeg = 0.0;
    double headingTrueDeg = 0.0;
    double verticalSpeedFpm = 0.0; // climb positive
    double onGround = 0.0;         // any value but 0.0 is true
    double gForce = 0.0;
    double airspeedKt = 0.0;
    double bankDeg = 0.0;
    double hasLocalizer = 0.0;
    double cdi = 0.0; // -127 .. +127
    double hasGlideSlope = 0.0;
    double gsi = 0.0;      // -119 .. +119
    double pitchDeg = 0.0; // the simulator's sign: positive nose down; NaN in older records

    bool OnGround() const { return onGround != 0.0; }
    bool operator==(const AnalysisSample&) const = default;
};

// One variable of the record: the simulator's name and unit, and its key in the landing record.
struct AnalysisDatum {
    const char* name;
    const char* unit;
    const char* key;
    double AnalysisSample::*field;
};

inline constexpr AnalysisDatum kAnalysisData[] = {
    {"ABSOLUTE TIME", "Seconds", "t", &AnalysisSample::timeS},
    {"PLANE LATITUDE", "Degrees", "lat", &AnalysisSample::latitudeDeg},
    {"PLANE LONGITUDE", "Degrees", "lon", &AnalysisSample::longitudeDeg},
    {"PLANE ALTITUDE", "Feet", "alt", &AnalysisSample::altitudeFt},
    {"PLANE ALT ABOVE GROUND", "Feet", "agl", &AnalysisSample::heightAglFt},
    {"GROUND VELOCITY", "Knots", "gs", &AnalysisSample::groundSpeedKt},
    {"GPS GROUND TRUE TRACK", "Degrees", "trk", &AnalysisSample::trackTrueDeg},
    {"PLANE HEADING DEGREES TRUE", "Degrees", "hdg", &AnalysisSample::headingTrueDeg},
    {"VERTICAL SPEED", "Feet/minute", "vs", &AnalysisSample::verticalSpeedFpm},
    {"SIM ON GROUND", "Bool", "gnd", &AnalysisSample::onGround},
    {"G FORCE", "GForce", "g", &AnalysisSample::gForce},
    {"AIRSPEED INDICATED", "Knots", "ias", &AnalysisSample::airspeedKt},
    {"PLANE BANK DEGREES", "Degrees", "bank", &AnalysisSample::bankDeg},
    {"NAV HAS LOCALIZER:1", "Bool", "loc", &AnalysisSample::hasLocalizer},
    {"NAV CDI:1", "Number", "cdi", &AnalysisSample::cdi},
    {"NAV HAS GLIDE SLOPE:1", "Bool", "gsv", &AnalysisSample::hasGlideSlope},
    {"NAV GSI:1", "Number", "gsi", &AnalysisSample::gsi},
    {"PLANE PITCH DEGREES", "Degrees", "pitch", &AnalysisSample::pitchDeg},
};

inline constexpr std::size_t kAnalysisFields = std::size(kAnalysisData);
static_assert(sizeof(AnalysisSample) == kAnalysisFields * sizeof(double));

} // namespace analysis
