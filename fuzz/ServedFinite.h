// The check of the targets that fly vrek-sim's aircraft sources: every value of the served
// record must stay finite, since clients take it as the aircraft's state.
#pragma once

#include "simulator/ServedAircraft.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

inline void CheckServedFinite(const simulator::ServedAircraft& a) {
    const struct {
        const char* name;
        double value;
    } values[] = {{"latitude", a.latitude},
                  {"longitude", a.longitude},
                  {"altitude", a.altitude},
                  {"ground altitude", a.groundAltitude},
                  {"pitch", a.pitch},
                  {"bank", a.bank},
                  {"true heading", a.headingTrue},
                  {"magnetic variation", a.magneticVariation},
                  {"ground track", a.groundTrackTrue},
                  {"ground velocity", a.groundVelocity},
                  {"indicated airspeed", a.airspeedIndicated},
                  {"true airspeed", a.airspeedTrue},
                  {"vertical speed", a.verticalSpeed},
                  {"NAV1 CDI", a.nav[0].cdi},
                  {"NAV1 GSI", a.nav[0].gsi},
                  {"NAV2 CDI", a.nav[1].cdi},
                  {"NAV2 GSI", a.nav[1].gsi}};
    for (const auto& v : values) {
        if (!std::isfinite(v.value)) {
            std::fprintf(stderr, "served %s is %g\n", v.name, v.value);
            std::abort();
        }
    }
}
