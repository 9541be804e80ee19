// Conformance with an independent client of the protocol: node-simconnect, run as a black box
// by tests/integration/node/conformance-sim.js, opens at each protocol of each simulator vrek-sim
// stands in for and hears that simulator's answer, receives the flight sample every visual
// frame with the values set here, gets the hot key when it is pressed here, writes a placement
// that the simulator reports in full, and sends a text and weather, which MSFS takes with no
// effect.
#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace vrektest {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

const json kFlightSample{
    {"GROUND VELOCITY", 141.5},
    {"PLANE ALT ABOVE GROUND", 450.25},
    {"PLANE PITCH DEGREES", -3.5},
    {"PLANE BANK DEGREES", 2.0},
    {"PLANE HEADING DEGREES MAGNETIC", 334.5},
    {"SIM ON GROUND", 0},
    {"AIRSPEED INDICATED", 145.0},
    {"VERTICAL SPEED", -720.0},
    {"GPS GROUND MAGNETIC TRACK", 336.0},
};

std::string NodeFolder() {
    const char* source = std::getenv("VREK_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/tests/integration/node";
}

std::optional<json> ScriptLine(const std::vector<std::string>& lines, const char* key) {
    for (const std::string& line : lines) {
        json j = json::parse(line, nullptr, false);
        if (j.is_object() && j.contains(key)) {
            return j;
        }
    }
    return std::nullopt;
}

struct StandInCase {
    const char* as;
    int protocol;
    // What node-simconnect read from the answer to its open.
    const char* application;
    const char* applicationVersion;
    const char* simConnectVersion;
    bool retiresTextAndWeather;
};

void PrintTo(const StandInCase& c, std::ostream* os) {
    *os << "--as " << c.as << " at protocol " << c.protocol;
}

class NodeConformance : public ::testing::TestWithParam<StandInCase> {};

TEST_P(NodeConformance, OpensSamplesTakesTheHotKeyAndPlaces) {
    const StandInCase& c = GetParam();
    SimProcess sim{{"--frozen", "--as", c.as}};
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(sim.SetState(kFlightSample));

    ChildProcess node({"/usr/bin/env", "node", "conformance-sim.js", std::to_string(sim.port()),
                       std::to_string(c.protocol)},
                      {"VREK_EXPECTED_STATE=" + kFlightSample.dump()}, NodeFolder());
    ASSERT_TRUE(node.started());

    auto open = sim.WaitFor(IsEvent("open"), 15s);
    ASSERT_TRUE(open);
    EXPECT_EQ((*open)["protocol"], c.protocol);
    // The key is pressed once the client has switched its input group on.
    ASSERT_TRUE(sim.WaitFor(IsEvent("call", {{"op", "SetInputGroupState"}, {"state", 1}}), 20s));
    ASSERT_TRUE(sim.PressKey("ctrl+shift+A"));

    EXPECT_EQ(node.WaitExit(20s), 0);
    ASSERT_TRUE(node.WaitForOutputEnd(5s));
    auto lines = node.Lines();
    for (const std::string& line : lines) {
        std::cout << "node: " << line << "\n";
    }
    auto opened = ScriptLine(lines, "opened");
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["opened"], c.application);
    EXPECT_EQ((*opened)["application"], c.applicationVersion);
    EXPECT_EQ((*opened)["simconnect"], c.simConnectVersion);
    auto samples = ScriptLine(lines, "rate");
    ASSERT_TRUE(samples);
    EXPECT_GE((*samples)["rate"].get<double>(), 50.0);
    RecordProperty("samples_per_second", std::to_string((*samples)["rate"].get<double>()));

    auto placed = ScriptLine(lines, "placed");
    ASSERT_TRUE(placed);
    auto set = sim.WaitFor(IsEvent("call", {{"op", "SetDataOnSimObject"}}), 5s);
    ASSERT_TRUE(set);
    const json& want = (*placed)["placed"];
    const json& got = (*set)["position"];
    EXPECT_EQ(got.size(), 8u);
    EXPECT_EQ(got["Latitude"], want["latitude"]);
    EXPECT_EQ(got["Longitude"], want["longitude"]);
    EXPECT_EQ(got["Altitude"], want["altitude"]);
    EXPECT_EQ(got["Pitch"], want["pitch"]);
    EXPECT_EQ(got["Bank"], want["bank"]);
    EXPECT_EQ(got["Heading"], want["heading"]);
    EXPECT_EQ(got["OnGround"], want["onGround"].get<bool>() ? 1 : 0);
    EXPECT_EQ(got["Airspeed"], want["airspeed"]);
    EXPECT_TRUE(ScriptLine(lines, "done"));

    // Each of the three calls is reported, and on MSFS said to have had no effect.
    for (const char* op : {"Text", "WeatherSetModeGlobal", "WeatherSetObservation"}) {
        EXPECT_TRUE(sim.WaitFor(IsEvent("call", {{"op", op}}), 5s)) << op;
        EXPECT_EQ(sim.WaitFor(IsEvent("no_effect", {{"op", op}, {"simulator", c.as}}),
                              c.retiresTextAndWeather ? 5s : 0s)
                      .has_value(),
                  c.retiresTextAndWeather)
            << op;
    }
}

constexpr const char* kVrekSimVersion = "1.6.0.0";

INSTANTIATE_TEST_SUITE_P(
    StandIns, NodeConformance,
    ::testing::Values(
        StandInCase{"fsx", 3, "vrek-sim", kVrekSimVersion, "10.0.61242.0", false},
        StandInCase{"fsx", 4, "vrek-sim", kVrekSimVersion, "10.0.61242.0", false},
        StandInCase{"p3d", 4, "Lockheed Martin Prepar3D v5", "5.1.0.0", "5.1.0.0", false},
        StandInCase{"msfs2020", 4, "KittyHawk", "11.0.282174.999", "11.0.62651.3", true},
        StandInCase{"msfs2020", 5, "KittyHawk", "11.0.282174.999", "11.0.62651.3", true},
        StandInCase{"msfs2024", 5, "SunRise", "12.2.282174.999", "12.2.282174.999", true},
        StandInCase{"msfs2024", 6, "SunRise", "12.2.282174.999", "12.2.282174.999", true}),
    [](const auto& info) {
        return std::string(info.param.as) + "_" + std::to_string(info.param.protocol);
    });

} // namespace
} // namespace vrektest
