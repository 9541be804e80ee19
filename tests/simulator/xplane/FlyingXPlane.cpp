/*
 * Translates one frame of the served aircraft into X-Plane's datarefs. PublishAircraft stores each
 * value on the fake, converted to its unit and sign, and leaves both radios to PublishNav. Nothing
 * is sent here: the values go out with the caller's next SendFrame.
 */
#include "tests/simulator/xplane/FlyingXPlane.h"

#include <string>

namespace xptest {

namespace {

constexpr double kMetresPerFoot = 0.3048;
constexpr double kMsPerKnot = 1852.0 / 3600.0;
constexpr double kDotsFullScale = 2.5;

void PublishNav(FakeXPlane& xp, int radio, const simulator::NavRadio& n) {
    std::string nav = "sim/cockpit2/radios/indicators/nav" + std::to_string(radio);
    // Scales the needle so that 127 becomes 2.5 dots and 63.5 becomes 1.25; the glide slope needle
    // does the same from 119.
    xp.Set(nav + "_hdef_dots_pilot", static_cast<float>(n.cdi / 127.0 * kDotsFullScale));
    xp.Set(nav + "_vdef_dots_pilot", static_cast<float>(n.gsi / 119.0 * kDotsFullScale));
    xp.Set(nav + "_display_horizontal", n.hasLocalizer ? 1.0F : 0.0F);
    xp.Set(nav + "_display_vertical", n.hasGlideSlope ? 1.0F : 0.0F);
}

} // namespace

// Pitch and bank change sign, so a pitch of -3 is published as 3. Magnetic heading is true heading
// minus variation: 90 with a variation of -8 gives 98.
void PublishAircraft(FakeXPlane& xp, const simulator::ServedAircraft& a) {
    auto set = [&xp](const char* path, double v) { xp.Set(path, static_cast<float>(v)); };
    set("sim/flightmodel/position/latitude", a.latitude);
    set("sim/flightmodel/position/longitude", a.longitude);
    set("sim/flightmodel/position/elevation", a.altitude * kMetresPerFoot);
    set("sim/flightmodel/position/y_agl", (a.altitude - a.groundAltitude) * kMetresPerFoot);
    set("sim/flightmodel/position/theta", -a.pitch);
    set("sim/flightmodel/position/phi", -a.bank);
    set("sim/flightmodel/position/psi", a.headingTrue);
    set("sim/flightmodel/position/mag_psi", a.headingTrue - a.magneticVariation);
    set("sim/flightmodel/position/hpath", a.groundTrackTrue);
    set("sim/flightmodel/position/groundspeed", a.groundVelocity * kMsPerKnot);
    set("sim/cockpit2/gauges/indicators/airspeed_kts_pilot", a.airspeedIndicated);
    set("sim/flightmodel/position/true_airspeed", a.airspeedTrue * kMsPerKnot);
    set("sim/flightmodel/position/vh_ind_fpm", a.verticalSpeed);
    set("sim/flightmodel/forces/g_nrml", a.gForce);
    // The aircraft has a single on-ground flag, so the three gear legs always touch down together.
    for (const char* gear :
         {"sim/flightmodel2/gear/on_ground[0]", "sim/flightmodel2/gear/on_ground[1]",
          "sim/flightmodel2/gear/on_ground[2]"}) {
        set(gear, a.simOnGround ? 1.0 : 0.0);
    }
    // Radios are numbered from 1 in the dataref names but from 0 in the array.
    PublishNav(xp, 1, a.nav[0]);
    PublishNav(xp, 2, a.nav[1]);
}

} // namespace xptest
