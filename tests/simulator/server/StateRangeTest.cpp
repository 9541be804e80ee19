// The state command and the texts the frame loop keeps for the built-in source, in this process:
// a state that would serve a value out of range is refused whole with an error event; texts on
// screen are bounded in number and in time, whatever duration they ask for.
#include "simulator/Commands.h"
#include "simulator/SourceFrame.h"
#include "simulator/flight/FlightDriver.h"
#include "tests/simulator/server/LoggedEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace vrektest {
namespace {

struct StateCase {
    const char* line;
    const char* error; // null: taken
};

// The order matters: the first case sets latitude 37.5, and the refused ones after it run against
// that same world. The third pairs a bad altitude with a good latitude of 1, to show that the good
// value is not taken either.
const StateCase kStates[] = {
    {R"({"cmd":"state","set":{"PLANE LATITUDE":37.5,"VERTICAL SPEED":-700}})", nullptr},
    {R"({"cmd":"state","set":{"PLANE LATITUDE":1000}})", "out of range: PLANE LATITUDE"},
    {R"({"cmd":"state","set":{"PLANE ALTITUDE":1e308,"PLANE LATITUDE":1}})",
     "out of range: PLANE ALTITUDE"},
    {R"({"cmd":"state","set":{"VERTICAL SPEED":-1e9}})", "out of range: VERTICAL SPEED"},
    {R"({"cmd":"state","set":{"NAV CDI:2":1e200}})", "out of range: NAV CDI"},
    {R"({"cmd":"state","set":{"PLANE HEADING DEGREES TRUE":-1e300}})",
     "out of range: PLANE HEADING DEGREES TRUE"},
};

TEST(StateRange, AStateOutOfRangeIsRefusedWholeWithAnErrorEvent) {
    LoggedEvents events;
    simulator::server::SimWorld world;
    simulator::server::SimServer server(world, events.Log());
    simulator::CommandHandler commands(world, server, events.Log());
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.line);
        const simulator::ServedAircraft before = world.aircraft;
        commands.HandleLine(c.line);
        if (c.error == nullptr) {
            EXPECT_EQ(world.aircraft.latitude, 37.5);
            continue;
        }
        ASSERT_FALSE(events.All().empty()) << c.line;
        const nlohmann::json last = events.All().back();
        EXPECT_EQ(last["event"], "error");
        EXPECT_EQ(last["message"], c.error);
        EXPECT_EQ(world.aircraft.latitude, before.latitude); // nothing of the line was set
        EXPECT_EQ(world.aircraft.altitude, before.altitude);
    }
}

TEST(DriverTexts, SixteenAtMostAreOnScreenAndNoneForLongerThanAnHour) {
    LoggedEvents events;
    simulator::flight::FlightSetup setup;
    setup.frozen = true;
    setup.runwaysPath = "";
    simulator::flight::FlightDriver driver(events.Log(), setup);
    simulator::server::SimWorld world;
    simulator::SourceFrame step(world, driver, events.Log());
    for (int i = 0; i < 100; ++i) {
        world.texts.push_back({"text " + std::to_string(i), i % 2 == 0 ? 1e30 : 1e6});
        step.Advance();
    }
    simulator::SourceView view = step.State().View();
    ASSERT_EQ(view.texts.size(), 16u);
    EXPECT_EQ(view.texts.back(), "text 99");
    for (int frame = 0; frame < 3601 * 60; ++frame) {
        step.Advance();
    }
    EXPECT_TRUE(step.State().View().texts.empty()) << "a text outlived an hour";
}

} // namespace
} // namespace vrektest
