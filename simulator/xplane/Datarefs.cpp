/*
 * Turns values received from X-Plane into the aircraft state that is served. A constant table ties
 * each dataref name to its unit and to a setter that stores one float in an XPlaneFrame, and
 * Datarefs hands that table out. Once the setters have filled a frame, MapFrame converts it,
 * passing both radios through MapNav. Nothing is kept between calls, so a field whose setter has
 * not run is mapped with whatever the frame already holds.
 */
#include "simulator/xplane/Datarefs.h"

#include "simulator/UnitFactors.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace simulator::xplane {

namespace {

constexpr double kFullScaleDots = 2.5;
constexpr double kCdiFullScale = 127.0;
constexpr double kGsiFullScale = 119.0;

// A flag dataref is an int sent as a float: anything not zero is set.
bool Flag(float v) {
    return v != 0.0F;
}

// A setter stores the value in the unit named beside it, without scaling, because MapFrame
// converts on that assumption.
const DatarefField kFields[] = {
    {"sim/flightmodel/position/latitude", "degrees",
     [](XPlaneFrame& f, float v) { f.latitudeDeg = v; }},
    {"sim/flightmodel/position/longitude", "degrees",
     [](XPlaneFrame& f, float v) { f.longitudeDeg = v; }},
    {"sim/flightmodel/position/elevation", "metres MSL",
     [](XPlaneFrame& f, float v) { f.elevationM = v; }},
    {"sim/flightmodel/position/y_agl", "metres", [](XPlaneFrame& f, float v) { f.heightAglM = v; }},
    {"sim/flightmodel/position/theta", "degrees, nose up",
     [](XPlaneFrame& f, float v) { f.thetaDeg = v; }},
    {"sim/flightmodel/position/phi", "degrees, right wing down",
     [](XPlaneFrame& f, float v) { f.phiDeg = v; }},
    {"sim/flightmodel/position/psi", "degrees true",
     [](XPlaneFrame& f, float v) { f.psiTrueDeg = v; }},
    {"sim/flightmodel/position/mag_psi", "degrees magnetic",
     [](XPlaneFrame& f, float v) { f.psiMagneticDeg = v; }},
    {"sim/flightmodel/position/hpath", "degrees true",
     [](XPlaneFrame& f, float v) { f.hpathTrueDeg = v; }},
    {"sim/flightmodel/position/groundspeed", "metres per second",
     [](XPlaneFrame& f, float v) { f.groundspeedMs = v; }},
    {"sim/cockpit2/gauges/indicators/airspeed_kts_pilot", "knots",
     [](XPlaneFrame& f, float v) { f.indicatedKt = v; }},
    {"sim/flightmodel/position/true_airspeed", "metres per second",
     [](XPlaneFrame& f, float v) { f.trueAirspeedMs = v; }},
    {"sim/flightmodel/position/vh_ind_fpm", "feet per minute",
     [](XPlaneFrame& f, float v) { f.verticalFpm = v; }},
    {"sim/flightmodel/forces/g_nrml", "g", [](XPlaneFrame& f, float v) { f.gNormal = v; }},
    {"sim/flightmodel2/gear/on_ground[0]", "boolean",
     [](XPlaneFrame& f, float v) { f.gearOnGround[0] = Flag(v); }},
    {"sim/flightmodel2/gear/on_ground[1]", "boolean",
     [](XPlaneFrame& f, float v) { f.gearOnGround[1] = Flag(v); }},
    {"sim/flightmodel2/gear/on_ground[2]", "boolean",
     [](XPlaneFrame& f, float v) { f.gearOnGround[2] = Flag(v); }},
    {"sim/cockpit2/radios/indicators/nav1_hdef_dots_pilot", "dots",
     [](XPlaneFrame& f, float v) { f.nav[0].hdefDots = v; }},
    {"sim/cockpit2/radios/indicators/nav1_vdef_dots_pilot", "dots",
     [](XPlaneFrame& f, float v) { f.nav[0].vdefDots = v; }},
    {"sim/cockpit2/radios/indicators/nav1_display_horizontal", "boolean",
     [](XPlaneFrame& f, float v) { f.nav[0].horizontal = Flag(v); }},
    {"sim/cockpit2/radios/indicators/nav1_display_vertical", "boolean",
     [](XPlaneFrame& f, float v) { f.nav[0].vertical = Flag(v); }},
    {"sim/cockpit2/radios/indicators/nav2_hdef_dots_pilot", "dots",
     [](XPlaneFrame& f, float v) { f.nav[1].hdefDots = v; }},
    {"sim/cockpit2/radios/indicators/nav2_vdef_dots_pilot", "dots",
     [](XPlaneFrame& f, float v) { f.nav[1].vdefDots = v; }},
    {"sim/cockpit2/radios/indicators/nav2_display_horizontal", "boolean",
     [](XPlaneFrame& f, float v) { f.nav[1].horizontal = Flag(v); }},
    {"sim/cockpit2/radios/indicators/nav2_display_vertical", "boolean",
     [](XPlaneFrame& f, float v) { f.nav[1].vertical = Flag(v); }},
    {"sim/time/paused", "boolean", [](XPlaneFrame& f, float v) { f.paused = Flag(v); }},
};

// One dot gives 1 / 2.5 * 127 = 50.8 on the CDI scale and 47.6 on the GSI scale; three dots would
// give 152.4 and are held at 127. The sign passes through unchanged.
double Scaled(double dots, double fullScale) {
    return std::clamp(dots / kFullScaleDots * fullScale, -fullScale, fullScale);
}

// Needles are scaled even when their flag is false, so a reader has to check the flag before using
// the deflection.
NavRadio MapNav(const XPlaneFrame::Nav& n) {
    NavRadio r;
    r.hasLocalizer = n.horizontal;
    r.cdi = Scaled(n.hdefDots, kCdiFullScale);
    r.hasGlideSlope = n.vertical;
    r.gsi = Scaled(n.vdefDots, kGsiFullScale);
    return r;
}

} // namespace

const DatarefField* Datarefs(std::size_t& count) {
    count = std::size(kFields);
    return kFields;
}

void MapFrame(const XPlaneFrame& f, ServedAircraft& a) {
    a.latitude = f.latitudeDeg;
    a.longitude = f.longitudeDeg;
    a.altitude = f.elevationM / kMetresPerFoot;
    // Both heights are in metres, so they are subtracted before the one conversion: 500 m MSL at
    // 100 m above ground gives 400 m, about 1312 ft.
    a.groundAltitude = (f.elevationM - f.heightAglM) / kMetresPerFoot;
    // The frame counts nose up and right wing down as positive, the served pitch and bank the
    // other way: 3 degrees nose up is served as -3.
    a.pitch = -f.thetaDeg;
    a.bank = -f.phiDeg;
    a.headingTrue = Wrap360(f.psiTrueDeg);
    // The plain difference is off by 360 when north lies between the two headings: 5 true and 355
    // magnetic give -350, which remainder brings to 10.
    a.magneticVariation = std::remainder(f.psiTrueDeg - f.psiMagneticDeg, 360.0);
    a.groundTrackTrue = Wrap360(f.hpathTrueDeg);
    a.groundVelocity = f.groundspeedMs / kMpsPerKnot;
    a.airspeedIndicated = f.indicatedKt;
    a.airspeedTrue = f.trueAirspeedMs / kMpsPerKnot;
    a.verticalSpeed = f.verticalFpm;
    a.gForce = f.gNormal;
    // One gear on the ground is enough, so a touchdown on a single wheel already counts.
    a.simOnGround = std::ranges::any_of(f.gearOnGround, [](bool g) { return g; });
    a.nav[0] = MapNav(f.nav[0]);
    a.nav[1] = MapNav(f.nav[1]);
}

} // namespace simulator::xplane
