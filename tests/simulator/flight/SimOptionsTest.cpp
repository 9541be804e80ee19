// vrek-sim's flight options and the pilot command, at the process's edge.
#include "tests/simulator/flight/SimClient.h"

#include <gtest/gtest.h>

namespace flight::testing {
namespace {

using namespace std::chrono_literals;
using vrektest::IsEvent;

TEST(SimOptions, ThePilotCommandChangesTheStyleOrSaysWhyNot) {
    ClientFolder folder;
    vrektest::SimProcess sim({"--runways", folder.File("r4.csv").string()}, {},
                             vrektest::SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    sim.Send({{"cmd", "pilot"}, {"style", "firm"}});
    EXPECT_TRUE(sim.WaitFor(IsEvent("pilot", {{"style", "firm"}}), 5s));
    sim.Send({{"cmd", "pilot"}, {"style", "wobbly"}});
    auto error = sim.WaitFor(IsEvent("error"), 5s);
    ASSERT_TRUE(error);
    EXPECT_NE((*error)["message"].get<std::string>().find("not a pilot style: wobbly"),
              std::string::npos);
    sim.Send({{"cmd", "pilot"}});
    EXPECT_TRUE(sim.WaitForCount(IsEvent("error"), 2, 5s));
    EXPECT_EQ(sim.Quit(), 0);
}

TEST(SimOptions, AFrozenSimulatorHasNoPilot) {
    vrektest::SimProcess sim;
    ASSERT_TRUE(sim.started());
    sim.Send({{"cmd", "pilot"}, {"style", "firm"}});
    auto error = sim.WaitFor(IsEvent("error"), 5s);
    ASSERT_TRUE(error);
    EXPECT_NE((*error)["message"].get<std::string>().find("--frozen"), std::string::npos);
    EXPECT_EQ(sim.Quit(), 0);
}

TEST(SimOptions, BadFlightOptionsStopTheStart) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"--pilot", "wobbly"}, 2}, {{"--rate", "0"}, 2},
        {{"--rate", "fast"}, 2},    {{"--seed", "-1"}, 2},
        {{"--record"}, 2},          {{"--record", "/no/such/folder/trace.csv"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
        vrektest::SimProcess sim(c.args, {}, vrektest::SimFlight::Flying);
        EXPECT_FALSE(sim.started());
        EXPECT_EQ(sim.WaitExit(5s), c.exitCode);
    }
}

} // namespace
} // namespace flight::testing
