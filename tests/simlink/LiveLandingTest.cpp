// A landing flown through vrek-sim in scripted steps is graded live on the link thread, and the
// replay tool grades the samples vrek-sim served (its own record of them) into the same block.
#include "landing/Landing.h"
#include "tests/simlink/LinkFixture.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

struct Step {
    const char* name;
    std::int32_t timeMs; // the local clock while this step's samples are handled
    FlightSample sample;
};

// 10:15:00 and on. Every step differs in height and airspeed, so its samples are known apart.
constexpr std::int32_t kStart = 36'900'000;

// groundVelocity, altAboveGround, pitch, bank, headingMagnetic, simOnGround,
// airspeedIndicated, verticalSpeed, groundTrackMagnetic
constexpr std::array<Step, 5> kSteps = {{
    {"climb above 500 ft", kStart, {150, 1800, -3.0, 0.5, 334.0, 0, 160, 900, 333.0}},
    {"descend below 300 ft", kStart + 20'000, {138, 280, -2.0, -0.5, 334.5, 0, 142, -760, 333.5}},
    {"flare", kStart + 40'000, {132, 40, -4.5, 1.0, 335.0, 0, 136, -140, 334.0}},
    {"touch down", kStart + 46'000, {128, 0, -5.0, 0.25, 335.25, 1, 131, -95, 334.75}},
    {"roll out below half", kStart + 70'000, {60, 0, -1.0, 0.0, 335.5, 1, 62, 0, 335.5}},
}};

constexpr const Step& kTouchdown = kSteps[3];
constexpr LocalizerSample kLocalizer{1.0, -6.0};

// Time is a function of the sample being handled, so the live grading and the replay read the
// same clock however the frames fall.
std::int32_t TimeOfSample(const DecodedSample& sample) {
    for (const Step& step : kSteps) {
        const DecodedSample expected = DecodeFlightSample(step.sample);
        if (sample.heightAgl == expected.heightAgl && sample.airspeed == expected.airspeed) {
            return step.timeMs;
        }
    }
    return kStart - 1; // before the first step, on the ground
}

std::int32_t StepClock() {
    return TimeOfSample(g_landingMonitor.currentSample);
}

json StateOf(const FlightSample& s) {
    return {{"GROUND VELOCITY", s.groundVelocity},
            {"PLANE ALT ABOVE GROUND", s.altAboveGround},
            {"PLANE PITCH DEGREES", s.pitch},
            {"PLANE BANK DEGREES", s.bank},
            {"PLANE HEADING DEGREES MAGNETIC", s.headingMagnetic},
            {"SIM ON GROUND", s.simOnGround},
            {"AIRSPEED INDICATED", s.airspeedIndicated},
            {"VERTICAL SPEED", s.verticalSpeed},
            {"GPS GROUND MAGNETIC TRACK", s.groundTrackMagnetic}};
}

// The samples vrek-sim served to the link, as it recorded them, with each flight sample's time
// replaced by the step clock's.
std::string RecordedTraceOnStepClock(const std::filesystem::path& recorded) {
    std::ifstream in(recorded);
    std::string trace;
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
        TraceRecord record;
        if (ParseTraceLine(line, first, record) == TraceLine::Record &&
            record.kind == TraceRecord::Kind::Flight) {
            const std::string values = line.substr(line.find(',', 2));
            line = "F," + std::to_string(TimeOfSample(DecodeFlightSample(record.flight))) + values;
        }
        trace += line + "\n";
    }
    return trace;
}

std::string ReplayWithTool(const std::filesystem::path& trace) {
    const char* buildDir = std::getenv("VREK_BUILD_DIR");
    const std::string tool = std::string(buildDir ? buildDir : ".") + "/tools/vrek-tool";
    vrektest::ChildProcess child({tool, "grade", trace.string()});
    EXPECT_TRUE(child.WaitForOutputEnd(10s));
    EXPECT_EQ(child.WaitExit(5s), 0);
    std::string output;
    for (const std::string& line : child.Lines()) {
        output += line + "\n";
    }
    return output;
}

class LiveLandingTest : public LinkTest {
protected:
    // Sets a step and waits until the monitor has answered it with `requests` requests in all.
    void Fly(const Step& step, std::size_t requests) {
        json values = StateOf(step.sample);
        if (&step == &kSteps[0]) {
            values["NAV HAS LOCALIZER:1"] = kLocalizer.hasLocalizer;
            values["NAV CDI:1"] = kLocalizer.cdi;
        }
        ASSERT_TRUE(sim->SetState(values));
        ASSERT_TRUE(WaitForCalls("RequestDataOnSimObject", requests, 5s)) << step.name;
        // Past a renewed request's origin and on for many more frames of this step.
        std::this_thread::sleep_for(900ms);
    }
};

TEST_F(LiveLandingTest, IsGradedLiveAndTheReplayOfItsSamplesPrintsTheSameBlock) {
    const auto recorded = config.Path() / "served.trace";
    SetLocalClock(StepClock);
    StartConnected({"--record", recorded.string()});
    ASSERT_TRUE(WaitForCalls("RequestDataOnSimObject", 2, 5s)); // the registration's two

    Fly(kSteps[0], 3);  // Idle to Airborne: origin 30
    Fly(kSteps[1], 4);  // to StabilizedApproach: origin 1
    Fly(kSteps[2], 4);  // the 50-ft mark, no request
    Fly(kTouchdown, 6); // Rollout: origin 1 and the localizer
    ASSERT_TRUE(sim->SetState(StateOf(kSteps[4].sample)));
    ASSERT_TRUE(recorder.WaitForReports(1, 5s));

    const std::vector<LandingResult> reports = recorder.Reports();
    ASSERT_EQ(reports.size(), 1u);
    const LandingResult& live = reports.front();
    EXPECT_EQ(live.rows[0].value, "10 : 16 : 10"); // the grading's step
    EXPECT_EQ(live.rows[2].value, "1315");         // 130 kt for the 6 s of the flare
    EXPECT_EQ(live.rows[3].value, "-6");
    EXPECT_EQ(live.rows[8].value, "760");

    ASSERT_EQ(sim->Quit(), 0); // every sample served is on file
    const auto replayed = config.Path() / "landing.trace";
    std::ofstream(replayed) << RecordedTraceOnStepClock(recorded);
    EXPECT_EQ(ReplayWithTool(replayed), BuildReportFileBlock(live));
}

} // namespace
