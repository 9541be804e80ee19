// What the model takes from a METAR, and what the air does to the airspeed indicator.
#include "simulator/flight/Atmosphere.h"
#include "simulator/world/MetarWeather.h"

#include <gtest/gtest.h>

namespace simulator::flight {
namespace {

using world::ParseMetarWeather;
using world::Weather;

TEST(MetarWeather, ReadsWindTemperatureAndAltimeter) {
    struct Case {
        const char* metar;
        double fromDeg, speedKt, temperatureC, altimeterInHg;
    } cases[] = {
        {"GLOB 0000Z 00000KT 10SM SKC 20/10 A2992", 0, 0, 20, 29.92},
        {"RKSI 211200Z 27015G25KT 9999 FEW030 M05/M12 Q1020", 270, 15, -5, 1020 * 29.92 / 1013.25},
        {"EDDF 211200Z VRB03KT CAVOK 08/02 Q0990", 0, 3, 8, 990 * 29.92 / 1013.25},
        {"UUEE 211200Z 18005MPS 1/2SM 10/ A2950", 180, 5 * 3600.0 / 1852, 10, 29.50},
        {"XXXX 123KT 1234 WIND", 0, 0, 15, 29.92}, // nothing readable: the standard air
        {"", 0, 0, 15, 29.92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metar);
        Weather w = ParseMetarWeather(c.metar);
        EXPECT_NEAR(w.windFromDeg, c.fromDeg, 1e-9);
        EXPECT_NEAR(w.windSpeedKt, c.speedKt, 1e-9);
        EXPECT_NEAR(w.temperatureC, c.temperatureC, 1e-9);
        EXPECT_NEAR(w.altimeterInHg, c.altimeterInHg, 1e-9);
    }
}

TEST(Atmosphere, IndicatedAirspeedFollowsTheDensity) {
    Weather standard = ParseMetarWeather("GLOB 00000KT 15/10 A2992");
    Weather hot = ParseMetarWeather("GLOB 00000KT 35/10 A2992");
    Weather low = ParseMetarWeather("GLOB 00000KT 15/10 A2892");
    auto ias = [](const Weather& w, double altitudeFt) {
        return IndicatedFromTrue(140.0, AirDensity(w, 0.0, altitudeFt));
    };
    EXPECT_NEAR(ias(standard, 0.0), 140.0, 0.1);
    EXPECT_LT(ias(hot, 0.0), 135.5);
    EXPECT_GT(ias(hot, 0.0), 134.5);
    EXPECT_LT(ias(low, 0.0), 138.0);
    EXPECT_NEAR(ias(standard, 10000.0), 140.0 * 0.8594, 0.3); // sqrt of the density ratio
    EXPECT_NEAR(TrueFromIndicated(ias(hot, 3000.0), AirDensity(hot, 0.0, 3000.0)), 140.0, 1e-9);
}

} // namespace
} // namespace simulator::flight
