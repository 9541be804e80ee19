// What the gateway writes to fgfs: placement in FlightGear's signs and body speed, the METAR
// in the form FlightGear accepts, and the text through our window's encoding.
#include "simulator/flightgear/Writes.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace simulator::flightgear;

std::string ValueOf(const std::vector<PropertyWrite>& writes, const std::string& path) {
    auto it = std::find_if(writes.begin(), writes.end(),
                           [&](const PropertyWrite& w) { return w.path == path; });
    return it == writes.end() ? "(none)" : it->value;
}

PlacementWrite Start() {
    PlacementWrite p;
    p.latitudeDeg = 21.3252;
    p.longitudeDeg = -158.0834;
    p.altitudeFt = 2560.0;
    p.pitchDeg = 3.0;  // nose down in the simulator's convention
    p.bankDeg = -10.0; // right wing down
    p.headingTrueDeg = 90.0;
    p.indicatedAirspeedKt = 160.0;
    p.densitySlugFt3 = 0.0021;
    p.ilsFrequencyMhz = "111.70";
    return p;
}

TEST(PlacementWrites, PutsTheAircraftInFlightGearsSigns) {
    auto writes = PlacementWrites(Start());
    EXPECT_EQ(ValueOf(writes, "/position/latitude-deg"), "21.325200000");
    EXPECT_EQ(ValueOf(writes, "/position/longitude-deg"), "-158.083400000");
    EXPECT_EQ(ValueOf(writes, "/position/altitude-ft"), "2560.000");
    EXPECT_EQ(ValueOf(writes, "/orientation/heading-deg"), "90.0000");
    EXPECT_EQ(ValueOf(writes, "/orientation/pitch-deg"), "-3.0000");
    EXPECT_EQ(ValueOf(writes, "/orientation/roll-deg"), "10.0000");
    EXPECT_EQ(ValueOf(writes, "/fdm/jsbsim/settings/damage"), "0");
    EXPECT_EQ(ValueOf(writes, "/instrumentation/nav[0]/frequencies/selected-mhz"), "111.70");
    EXPECT_EQ(ValueOf(writes, "/velocities/vBody-fps"), "0");
    EXPECT_EQ(std::stod(ValueOf(writes, "/velocities/wBody-fps")), 0.0) << "no angle of attack";
    // 160 kt indicated in thinner air is faster through it: x sqrt(0.0023769 / 0.0021).
    double u = std::stod(ValueOf(writes, "/velocities/uBody-fps"));
    EXPECT_NEAR(u, 160.0 * 1.6878098571 * std::sqrt(0.0023769 / 0.0021), 0.001);
    // FlightGear's indicated airspeed is its flight model's output: it cannot be written.
    EXPECT_EQ(ValueOf(writes, "/velocities/airspeed-kt"), "(none)");
}

// At an angle of attack the speed splits along the body and down through it: the same true
// airspeed, flowing from below.
TEST(PlacementWrites, SplitsTheSpeedForTheAngleOfAttack) {
    PlacementWrite p = Start();
    p.angleOfAttackDeg = 4.0;
    auto writes = PlacementWrites(p);
    double u = std::stod(ValueOf(writes, "/velocities/uBody-fps"));
    double w = std::stod(ValueOf(writes, "/velocities/wBody-fps"));
    EXPECT_NEAR(std::hypot(u, w), 160.0 * 1.6878098571 * std::sqrt(0.0023769 / 0.0021), 0.002);
    EXPECT_NEAR(std::atan2(w, u) * 57.29577951, 4.0, 0.001);
}

TEST(PlacementWrites, KeepsSpeedAndRadioWhenAskedTo) {
    PlacementWrite p = Start();
    p.indicatedAirspeedKt.reset();
    p.ilsFrequencyMhz.clear();
    auto writes = PlacementWrites(p);
    EXPECT_EQ(ValueOf(writes, "/velocities/uBody-fps"), "(none)");
    EXPECT_EQ(ValueOf(writes, "/instrumentation/nav[0]/frequencies/selected-mhz"), "(none)");
    EXPECT_EQ(ValueOf(writes, "/orientation/pitch-deg"), "-3.0000");
}

TEST(PlacementWrites, UnknownAirIsStandardSeaLevel) {
    EXPECT_NEAR(TrueAirspeedFps(100.0, 0.0), 168.78098571, 1e-6);
    EXPECT_NEAR(TrueAirspeedFps(100.0, 0.0023769), 168.78098571, 1e-6);
}

TEST(MetarForFlightGear, AddsTheDayAndJoinsLines) {
    struct Case {
        const char* in;
        int day;
        const char* out;
    } cases[] = {
        {"GLOB 0000Z 00000KT 10SM SKC 20/10 A2992", 1, "GLOB 010000Z 00000KT 10SM SKC 20/10 A2992"},
        {"GLOB 1230Z 27015KT 9999 FEW030 15/08 Q1013", 28,
         "GLOB 281230Z 27015KT 9999 FEW030 15/08 Q1013"},
        {"GLOB 041230Z 27015KT 9999", 9, "GLOB 041230Z 27015KT 9999"},
        {"GLOB 0000Z\r\n27010KT\n10SM  SKC", 15, "GLOB 150000Z 27010KT 10SM SKC"},
        // Only the time group: a later 4-digit group that ends in Z is not one.
        {"GLOB 0600Z 1200Z", 3, "GLOB 030600Z 1200Z"},
        {"GLOB 31010KT 10SM", 5, "GLOB 31010KT 10SM"},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MetarForFlightGear(c.in, c.day), c.out) << c.in;
    }
}

TEST(MetarWrites, GlobalModeTurnsRealWeatherOff) {
    EXPECT_EQ(GlobalWeatherWrites(),
              (std::vector<PropertyWrite>{{"/environment/realwx/enabled", "false"}}));
    EXPECT_EQ(MetarWrites("GLOB 0000Z 00000KT", 7),
              (std::vector<PropertyWrite>{{"/environment/metar/data", "GLOB 070000Z 00000KT"}}));
}

TEST(TextWrites, EncodesWhatThePropsServerWouldFold) {
    EXPECT_EQ(PercentEncode("Landing  report: 100%\tok"), "Landing%20%20report:%20100%25%09ok");
    EXPECT_EQ(PercentEncode("caf\xc3\xa9\n"), "caf%C3%A9%0A");
    EXPECT_EQ(PercentEncode(""), "");
    auto writes = TextWrites("Vertical speed 180 fpm", 45.0, 3);
    EXPECT_EQ(writes, (std::vector<PropertyWrite>{{"/vrek/text-in", "Vertical%20speed%20180%20fpm"},
                                                  {"/vrek/text-seconds", "45.0"},
                                                  {"/vrek/text-serial", "3"}}));
}

} // namespace
