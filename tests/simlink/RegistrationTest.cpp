// What the simulator sees of a connection's registration: every call and argument, in order.
#include "simlink/LinkState.h"
#include "simlink/SimLink.h"
#include "tests/simlink/LinkFixture.h"

#include <thread>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr std::uint32_t kUnused = 0xFFFFFFFFu;

json FloatDatum(int define, const char* datum, const char* units) {
    return {{"op", "AddToDataDefinition"},
            {"define", define},
            {"datum", datum},
            {"units", units},
            {"type", 4},
            {"epsilon", 0.0},
            {"datum_id", kUnused}};
}

json FlightRequest(int origin) {
    return {{"op", "RequestDataOnSimObject"},
            {"request", 1},
            {"define", 2},
            {"object", 0},
            {"period", 2},
            {"flags", 0},
            {"origin", origin},
            {"interval", 0},
            {"limit", 0}};
}

const std::vector<json> kRegistration = {
    {{"op", "AddToDataDefinition"},
     {"define", 0},
     {"datum", "Initial Position"},
     {"units", nullptr},
     {"type", 12},
     {"epsilon", 0.0},
     {"datum_id", kUnused}},
    {{"op", "MapClientEventToSimEvent"}, {"event_id", 1}, {"name", "My.CTRLSHIFTA"}},
    {{"op", "MapInputEventToClientEvent"},
     {"group", 0},
     {"input", "ctrl+shift+A"},
     {"down_event", 1},
     {"down_value", 0},
     {"up_event", kUnused},
     {"up_value", 0},
     {"maskable", 0}},
    {{"op", "SetInputGroupState"}, {"group", 0}, {"state", 0}},
    {{"op", "AddClientEventToNotificationGroup"}, {"group", 0}, {"event_id", 1}, {"maskable", 0}},
    {{"op", "SetInputGroupState"}, {"group", 0}, {"state", 1}},
    FloatDatum(2, "GROUND VELOCITY", "Knots"),
    FloatDatum(2, "PLANE ALT ABOVE GROUND", "Feet"),
    FloatDatum(2, "PLANE PITCH DEGREES", "Degrees"),
    FloatDatum(2, "PLANE BANK DEGREES", "Degrees"),
    FloatDatum(2, "PLANE HEADING DEGREES MAGNETIC", "Degrees"),
    FloatDatum(2, "SIM ON GROUND", "Bool"),
    FloatDatum(2, "AIRSPEED INDICATED", "Knots"),
    FloatDatum(2, "VERTICAL SPEED", "Feet/minute"),
    FloatDatum(2, "GPS GROUND MAGNETIC TRACK", "Degrees"),
    FlightRequest(0),
    FlightRequest(30),
    FloatDatum(1, "PLANE LATITUDE", "Degrees"),
    FloatDatum(1, "PLANE LONGITUDE", "Degrees"),
    FloatDatum(1, "PLANE ALTITUDE", "Feet"),
    FloatDatum(3, "NAV HAS LOCALIZER:1", "Bool"),
    FloatDatum(3, "NAV CDI:1", "Number"),
};

TEST_F(LinkTest, TheOpenIsFollowedByExactlyTheRegistrationSequence) {
    StartConnected();
    ASSERT_TRUE(WaitForCalls("AddToDataDefinition", 15, 5s));
    // Samples of the aircraft on the ground keep the monitor in Idle, so nothing may follow.
    std::this_thread::sleep_for(500ms);

    const auto open = sim->WaitFor(vrektest::IsEvent("open"), 1ms);
    ASSERT_TRUE(open);
    EXPECT_EQ((*open)["name"], "Vrek1");
    const std::vector<json> calls = Calls();
    ASSERT_EQ(calls.size(), kRegistration.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i], kRegistration[i]) << "call " << i;
    }
    EXPECT_FALSE(sim->WaitFor(vrektest::IsEvent("exception"), 1ms)) << "the simulator refused";
}

TEST_F(LinkTest, TheHiddenTestRequestAsksOnceForThePosition) {
    RequestPositionSample(); // not connected yet: nothing to send it on
    StartConnected();
    RequestPositionSample();
    ASSERT_TRUE(WaitForCalls("RequestDataOnSimObject", 3, 5s));
    std::this_thread::sleep_for(300ms);

    const std::vector<json> calls = Calls();
    ASSERT_EQ(calls.size(), kRegistration.size() + 1);
    EXPECT_EQ(calls.back(), (json{{"op", "RequestDataOnSimObject"},
                                  {"request", 0},
                                  {"define", 1},
                                  {"object", 0},
                                  {"period", 1},
                                  {"flags", 0},
                                  {"origin", 0},
                                  {"interval", 0},
                                  {"limit", 0}}));
    EXPECT_FALSE(sim->WaitFor(vrektest::IsEvent("exception"), 1ms));
}

// The monitor's two requests as the link's port sends them: request 1 renewed from an origin
// on every visual frame, and request 2 once, both for the user aircraft.
TEST_F(LinkTest, TheMonitorsRequestsGoOutOnTheLinksConnection) {
    StartConnected();
    ASSERT_TRUE(WaitForCalls("RequestDataOnSimObject", 2, 5s)); // the registration's two
    platform::simport::SimPort& port = simlink::LinkSimPort();
    port.RequestFlightSamples(1);
    port.RequestLocalizerSample();
    port.RequestFlightSamples(30);
    ASSERT_TRUE(WaitForCalls("RequestDataOnSimObject", 5, 5s));

    const std::vector<json> calls = Calls();
    ASSERT_EQ(calls.size(), kRegistration.size() + 3);
    const std::vector<json> requests(calls.end() - 3, calls.end());
    EXPECT_EQ(requests, (std::vector<json>{FlightRequest(1),
                                           {{"op", "RequestDataOnSimObject"},
                                            {"request", 2},
                                            {"define", 3},
                                            {"object", 0},
                                            {"period", 1},
                                            {"flags", 0},
                                            {"origin", 0},
                                            {"interval", 0},
                                            {"limit", 0}},
                                           FlightRequest(30)}));
    EXPECT_FALSE(sim->WaitFor(vrektest::IsEvent("exception"), 1ms));
}

} // namespace
