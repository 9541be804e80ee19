// What vrek-sim reads of X-Plane: one RREF subscription for each dataref below, its index
// being its place in the table. Names and units as X-Plane's dataref list gives them; the
// conversion to the served record is MapFrame's.
#pragma once

#include "simulator/ServedAircraft.h"

#include <array>
#include <cstddef>

namespace simulator::xplane {

// One frame of X-Plane, in X-Plane's own units and signs.
struct XPlaneFrame {
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double elevationM = 0.0;     // above mean sea level
    double heightAglM = 0.0;     // above the ground below
    double thetaDeg = 0.0;       // pitch, nose up positive
    double phiDeg = 0.0;         // roll, right wing down positive
    double psiTrueDeg = 0.0;     // true heading
    double psiMagneticDeg = 0.0; // magnetic heading
    double hpathTrueDeg = 0.0;   // the track flown over the ground, true
    double groundspeedMs = 0.0;
    double indicatedKt = 0.0;
    double trueAirspeedMs = 0.0;
    double verticalFpm = 0.0;
    double gNormal = 1.0; // load factor along the aircraft's vertical axis
    std::array<bool, 3> gearOnGround{};
    struct Nav {
        double hdefDots = 0.0;   // localizer needle, dots (2.5 full scale), right positive
        double vdefDots = 0.0;   // glide slope needle, dots (2.5 full scale), up positive
        bool horizontal = false; // a lateral signal is shown
        bool vertical = false;   // a glide slope is shown
    };
    std::array<Nav, 2> nav{};
    bool paused = false; // X-Plane's flight model stands still
};

struct DatarefField {
    const char* path;
    const char* unit;
    void (*store)(XPlaneFrame& frame, float value);
};

// Every subscription, in index order.
const DatarefField* Datarefs(std::size_t& count);

// The frame as the record serves it (feet, knots, feet per minute; pitch nose down and bank
// left wing down positive; the variation from X-Plane's own magnetic heading).
void MapFrame(const XPlaneFrame& frame, ServedAircraft& served);

// The dataref NAV1's frequency is written to, in units of 10 kHz (110.30 MHz is 11030).
inline constexpr const char* kNav1FrequencyDataref =
    "sim/cockpit2/radios/actuators/nav1_frequency_hz";
// The attitude a placement writes after PREL, which takes only position, heading and speed.
inline constexpr const char* kThetaDataref = "sim/flightmodel/position/theta";
inline constexpr const char* kPhiDataref = "sim/flightmodel/position/phi";

} // namespace simulator::xplane
