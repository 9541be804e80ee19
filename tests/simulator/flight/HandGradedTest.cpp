// A scripted pilot flies vrek-sim by hand through the `control` command, reacting to each
// flight sample it is served, from the trainer's 4NM start to a stop; vrek-tool grades the
// recorded trace.
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/simulator/flight/GradeReport.h"
#include "tests/simulator/flight/HandScript.h"
#include "tests/simulator/flight/TrainerFlight.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace simulator::flight::testing {
namespace {

using namespace std::chrono_literals;

// The sample's nine values, in the trainer's order, as the script reads them. The sample's
// height is over the ground and its directions magnetic: the record's ground is at 0 ft and
// its variation 0.
ServedAircraft FromSample(const double* v) {
    ServedAircraft s;
    s.groundVelocity = v[0];
    s.altitude = v[1];
    s.pitch = v[2];
    s.bank = v[3];
    s.headingTrue = v[4];
    s.simOnGround = v[5] != 0.0;
    s.airspeedIndicated = v[6];
    s.airspeedTrue = v[6]; // the fixture's field is at sea level
    s.verticalSpeed = v[7];
    s.groundTrackTrue = v[8];
    return s;
}

nlohmann::json ControlCommand(const HandControls& h) {
    return {{"cmd", "control"},       {"elevator", h.elevator}, {"aileron", h.aileron},
            {"throttle", h.throttle}, {"flaps", h.flaps},       {"brakes", h.brakes}};
}

double Number(const GradeBlock& r, const char* label) {
    return std::atof(r.at(label).value.c_str());
}

TEST(HandGraded, AScriptedHandApproachGetsAGradedReport) {
    RunwayFolder folder;
    std::filesystem::path trace = folder.File("trace.csv");
    vrektest::SimProcess sim({"--runways", folder.File("r4.csv").string(), "--pilot", "hand",
                              "--rate", "20", "--seed", "3", "--record", trace.string()},
                             {}, vrektest::SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    folder.PointAt(sim.port());
    StartPosition start = *StartPositionFor(FixtureRecord(0), Pattern4NM);
    HandScript script;
    bool placed = false; // samples from before the placement stand on the ground
    auto fly = [&](const double* values) {
        ServedAircraft v = FromSample(values);
        placed = placed || !v.simOnGround;
        if (placed) {
            sim.Send(ControlCommand(script.Next(v)));
        }
    };
    ASSERT_TRUE(FlyLikeTheTrainer(sim, start, kCalmMetar, true, 60s, fly));
    ASSERT_EQ(sim.Quit(), 0);
    EXPECT_FALSE(sim.WaitFor(vrektest::IsEvent("error"), 0ms));
    auto touchdown = sim.WaitFor(vrektest::IsEvent("touchdown"), 0ms);
    ASSERT_TRUE(touchdown);

    std::vector<GradeBlock> reports = GradeRecordedTrace(trace);
    ASSERT_EQ(reports.size(), 1u);
    const GradeBlock& r = reports.front();
    for (const char* label :
         {"Vertical Speed", "Airspeed", "Pitch", "Bank", "Heading [Sideslip Angle]",
          "Centerline Deviation", "Flare Distance"}) {
        SCOPED_TRACE(label);
        ASSERT_EQ(r.count(label), 1u);
        EXPECT_FALSE(r.at(label).grade.empty());
    }
    double vs = Number(r, "Vertical Speed");
    EXPECT_GT(vs, 30.0);
    EXPECT_LT(vs, 600.0);
    EXPECT_NEAR(vs, (*touchdown)["vertical_speed_fpm"].get<double>(), 60.0);
    EXPECT_GT(Number(r, "Airspeed"), 110.0);
    EXPECT_LT(Number(r, "Airspeed"), 150.0);
    EXPECT_GT(Number(r, "Pitch"), -1.0);
    EXPECT_LT(Number(r, "Pitch"), 10.0);
    EXPECT_LT(std::abs(Number(r, "Bank")), 2.0);
    EXPECT_GT(Number(r, "Flare Distance"), 200.0);
    EXPECT_LT(Number(r, "Flare Distance"), 4000.0);
}

} // namespace
} // namespace simulator::flight::testing
