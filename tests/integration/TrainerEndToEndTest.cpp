// The trainer and vrek-sim as two programs, as ./run starts them: a landing stepped through
// vrek-sim comes back as the trainer's report line in vrek-sim's Text call.
#include "tests/support/BuildTree.h"
#include "tests/support/ClientFolder.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TrainerProcess.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// One approach and landing. Each state is held for longer than the trainer's slowest sampling
// (every 30 frames, half a second, after each change of phase), so every phase is seen.
const json kLanding[] = {
    {{"PLANE ALT ABOVE GROUND", 1500},
     {"SIM ON GROUND", 0},
     {"AIRSPEED INDICATED", 140},
     {"GROUND VELOCITY", 138},
     {"VERTICAL SPEED", -700},
     {"PLANE PITCH DEGREES", -2},
     {"PLANE BANK DEGREES", 0},
     {"PLANE HEADING DEGREES MAGNETIC", 145},
     {"GPS GROUND MAGNETIC TRACK", 146}},
    {{"PLANE ALT ABOVE GROUND", 290},
     {"AIRSPEED INDICATED", 134},
     {"GROUND VELOCITY", 132},
     {"VERTICAL SPEED", -720}},
    {{"PLANE ALT ABOVE GROUND", 50},
     {"AIRSPEED INDICATED", 132},
     {"GROUND VELOCITY", 130},
     {"VERTICAL SPEED", -600}},
    {{"PLANE ALT ABOVE GROUND", 2},
     {"AIRSPEED INDICATED", 128},
     {"GROUND VELOCITY", 126},
     {"VERTICAL SPEED", -160},
     {"PLANE PITCH DEGREES", -5}},
    {{"PLANE ALT ABOVE GROUND", 0},
     {"SIM ON GROUND", 1},
     {"AIRSPEED INDICATED", 125},
     {"GROUND VELOCITY", 124},
     {"VERTICAL SPEED", 0}},
    {{"AIRSPEED INDICATED", 55}, {"GROUND VELOCITY", 55}},
};

TEST(TrainerEndToEnd, ALandingFlownThroughVrekSimComesBackAsTheReportLine) {
    vrektest::SimProcess sim({"--frozen"});
    ASSERT_TRUE(sim.started());
    vrektest::ClientFolder folder;
    std::filesystem::copy_file(vrektest::SourceDir() / "resources" / "r4.csv",
                               folder.File("r4.csv"));
    folder.PointAt(sim.port());
    vrektest::TrainerProcess trainer(folder.Path());
    ASSERT_TRUE(trainer.started());
    ASSERT_TRUE(sim.WaitFor(vrektest::IsEvent("open", {{"name", "Vrek1"}}), 10s));
    // The flight samples are asked for last; from then on every state is seen.
    ASSERT_TRUE(sim.WaitFor(
        vrektest::IsEvent("call", {{"op", "RequestDataOnSimObject"}, {"request", 1}}), 5s));

    for (const json& state : kLanding) {
        ASSERT_TRUE(sim.SetState(state));
        std::this_thread::sleep_for(1200ms);
    }
    const auto text = sim.WaitFor(vrektest::IsEvent("call", {{"op", "Text"}}), 10s);
    ASSERT_TRUE(text);
    const std::string line = (*text)["text"];
    EXPECT_TRUE(line.starts_with("<Vrek Landing Report> Time : ")) << line;
    EXPECT_NE(line.find(", Vertical Speed : 160 feet/min ("), std::string::npos) << line;
    EXPECT_NE(line.find(", Airspeed : 128 knots ("), std::string::npos) << line;
    EXPECT_NE(line.find(", Max V/S (Stabilized App.) : 720 feet/min ("), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("), END")) << line;
    EXPECT_EQ((*text)["seconds"], 45.0);

    trainer.Signal(SIGTERM);
    EXPECT_TRUE(trainer.WaitExit(5s));
}

} // namespace
