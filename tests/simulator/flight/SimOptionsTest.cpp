// vrek-sim's flight options and the pilot command, at the process's edge.
#include "tests/simulator/flight/SimClient.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <thread>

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

TEST(SimOptions, TheRecordHoldsTheFirstClientsSamplesOnly) {
    ClientFolder folder;
    std::filesystem::path trace = folder.File("trace.csv");
    vrektest::SimProcess sim(
        {"--runways", folder.File("r4.csv").string(), "--record", trace.string()}, {},
        vrektest::SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    folder.PointAt(sim.port());
    HANDLE first = OpenFlightClient();
    HANDLE second = OpenFlightClient();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::thread other([second] { ReadFor(second, 1500ms); });
    ReadFor(first, 1500ms);
    other.join();
    SimConnect_Close(second);
    SimConnect_Close(first);
    ASSERT_EQ(sim.Quit(), 0);

    std::ifstream in(trace);
    std::set<std::string> times;
    int samples = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("F,", 0) == 0) {
            ++samples;
            times.insert(line.substr(2, line.find(',', 2) - 2));
            EXPECT_EQ(std::count(line.begin(), line.end(), ','), 10) << line;
        }
    }
    EXPECT_GT(samples, 40);                                // every frame for over a second
    EXPECT_EQ(times.size(), static_cast<size_t>(samples)); // once each, not once per client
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
