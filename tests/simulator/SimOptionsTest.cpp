// vrek-sim's flight options and the pilot command, at the process's edge.
#include "simulator/Options.h"
#include "simulator/world/PilotStyle.h"
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/support/SimClient.h"
#include "tests/support/SimProcess.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>

namespace simulator::testing {
namespace {

using namespace std::chrono_literals;
using flight::testing::RunwayFolder;
using vrektest::IsEvent;

TEST(SimOptions, ThePilotCommandChangesTheStyleOrSaysWhyNot) {
    RunwayFolder folder;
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
    RunwayFolder folder;
    std::filesystem::path trace = folder.File("trace.csv");
    vrektest::SimProcess sim(
        {"--runways", folder.File("r4.csv").string(), "--record", trace.string()}, {},
        vrektest::SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    folder.PointAt(sim.port());
    std::unique_ptr<vrektest::SimClient> first = vrektest::OpenFlightClient();
    std::unique_ptr<vrektest::SimClient> second = vrektest::OpenFlightClient();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::thread other([&second] { second->Read(1500ms); });
    first->Read(1500ms);
    other.join();
    second->Close();
    first->Close();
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
        std::string error; // what the command line's reader says; empty: it accepts the line
    } cases[] = {
        {{"--pilot", "wobbly"},
         2,
         std::string("not a pilot style: wobbly (") + world::PilotStyleNames() + ")"},
        {{"--rate", "0"}, 2, "not a rate more than 0 and at most 100: 0"},
        {{"--rate", "-3"}, 2, "not a rate more than 0 and at most 100: -3"},
        {{"--rate", "100.5"}, 2, "not a rate more than 0 and at most 100: 100.5"},
        {{"--rate", "fast"}, 2, "not a rate more than 0 and at most 100: fast"},
        {{"--seed", "-1"}, 2, "not a seed: -1"},
        {{"--record"}, 2, "--record needs a value"},
        {{"--record", "/no/such/folder/trace.csv"}, 1, ""},
        {{"--as", "msfs"}, 2, "not a simulator to stand in for: msfs (fsx|p3d|msfs2020|msfs2024)"},
        {{"--as", "MSFS2024"},
         2,
         "not a simulator to stand in for: MSFS2024 (fsx|p3d|msfs2020|msfs2024)"},
        {{"--as"}, 2, "--as needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
        std::vector<std::string> line{"vrek-sim"};
        line.insert(line.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& arg : line) {
            argv.push_back(arg.data());
        }
        simulator::ParsedOptions parsed =
            simulator::ParseOptions(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(parsed.error, c.error);
        vrektest::SimProcess sim(c.args, {}, vrektest::SimFlight::Flying);
        EXPECT_FALSE(sim.started());
        EXPECT_EQ(sim.WaitExit(5s), c.exitCode);
    }
}

TEST(SimOptions, TheListeningEventSaysWhatARateOtherThanOneDoesToTheFlare) {
    struct Case {
        const char* rate;
        const char* note; // nullptr: no note
    } cases[] = {
        {"10", "--rate 10: 10 times real time, for tests and quick looks. The trainer times the "
               "flare by the wall clock, so its Flare Distance reads 1/10 of the truth."},
        {"0.5", "--rate 0.5: 0.5 times real time, for tests and quick looks. The trainer times "
                "the flare by the wall clock, so its Flare Distance reads 1/0.5 of the truth."},
        {"1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        vrektest::SimProcess sim({"--rate", c.rate});
        ASSERT_TRUE(sim.started());
        auto listening = sim.WaitFor(IsEvent("listening"), 0ms);
        ASSERT_TRUE(listening);
        if (c.note == nullptr) {
            EXPECT_FALSE(listening->contains("note")) << listening->dump();
        } else {
            EXPECT_EQ(listening->value("note", ""), c.note);
        }
        EXPECT_EQ(sim.Quit(), 0);
    }
}

} // namespace
} // namespace simulator::testing
