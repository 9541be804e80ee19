// The variables of the samples the trainer asks the simulator for, in record order, with the
// units it asks them in: the nine of the FlightSample, the three of the PositionSample and the
// two of the LocalizerSample. The link registers them; vrek-sim's recorder knows the samples by
// them. Plain data, so both include it without linking anything.
#pragma once

namespace platform::simport {

struct SampleDatum {
    const char* name;
    const char* unit;
};

inline constexpr SampleDatum kFlightSampleData[] = {
    {"GROUND VELOCITY", "Knots"},
    {"PLANE ALT ABOVE GROUND", "Feet"},
    {"PLANE PITCH DEGREES", "Degrees"},
    {"PLANE BANK DEGREES", "Degrees"},
    {"PLANE HEADING DEGREES MAGNETIC", "Degrees"},
    {"SIM ON GROUND", "Bool"},
    {"AIRSPEED INDICATED", "Knots"},
    {"VERTICAL SPEED", "Feet/minute"},
    {"GPS GROUND MAGNETIC TRACK", "Degrees"},
};

inline constexpr SampleDatum kPositionSampleData[] = {
    {"PLANE LATITUDE", "Degrees"},
    {"PLANE LONGITUDE", "Degrees"},
    {"PLANE ALTITUDE", "Feet"},
};

inline constexpr SampleDatum kLocalizerSampleData[] = {
    {"NAV HAS LOCALIZER:1", "Bool"},
    {"NAV CDI:1", "Number"},
};

} // namespace platform::simport
