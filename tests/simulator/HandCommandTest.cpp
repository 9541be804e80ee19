// The control and pause commands at vrek-sim's edge: bad control lines give a clear error and
// change nothing, and a paused simulator keeps serving the protocol but sends no samples.
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/support/SimClient.h"
#include "tests/support/SimProcess.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace simulator::testing {
namespace {

using namespace std::chrono_literals;
using flight::testing::RunwayFolder;
using vrektest::IsEvent;

// One rejected line and the text its error must contain; a partial match leaves the rest of the
// wording free.
struct BadControl {
    const char* line;
    const char* message; // a part of the error's message
};

// The cases cover values out of range, a fraction and a whole number too large for flaps, a wrong
// type, an unknown name and no control at all. The last pairs a good throttle with bad flaps: one
// good value must not hide the bad one.
const BadControl kBadControls[] = {
    {R"({"cmd":"control","elevator":1.5})", "control elevator out of range: 1.5"},
    {R"({"cmd":"control","aileron":-1.01})", "control aileron out of range"},
    {R"({"cmd":"control","throttle":-0.1})", "control throttle out of range"},
    {R"({"cmd":"control","flaps":2.5})", "control flaps out of range: 2.5"},
    {R"({"cmd":"control","flaps":4})", "control flaps out of range: 4"},
    {R"({"cmd":"control","brakes":2})", "control brakes out of range"},
    {R"({"cmd":"control","aileron":"left"})", "control aileron needs a number"},
    {R"({"cmd":"control","rudder":0.1})", "unknown control: rudder"},
    {R"({"cmd":"control"})", "control needs at least one of elevator"},
    {R"({"cmd":"control","throttle":0.5,"flaps":9})", "control flaps out of range"},
};

// The event count is taken before the line is sent, so the search starts past errors from earlier
// lines. On a timeout the returned placeholder holds none of the expected texts, so the caller's
// check fails instead of reading an absent event.
std::string NextError(vrektest::SimProcess& sim, const std::string& line) {
    std::size_t from = sim.EventCount();
    sim.SendLine(line);
    auto error = sim.WaitFor(IsEvent("error"), 5s, from);
    return error ? (*error)["message"].get<std::string>() : "(no error event)";
}

TEST(HandCommands, ABadControlLineSaysWhatIsWrong) {
    RunwayFolder folder;
    vrektest::SimProcess sim({"--runways", folder.File("r4.csv").string(), "--pilot", "hand"}, {},
                             vrektest::SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    for (const BadControl& c : kBadControls) {
        SCOPED_TRACE(c.line);
        EXPECT_NE(NextError(sim, c.line).find(c.message), std::string::npos);
    }
    // A good line is taken without a word: the next error is the next bad line's.
    sim.SendLine(R"({"cmd":"control","elevator":-0.1,"aileron":0,"throttle":0.4,"flaps":2})");
    EXPECT_NE(NextError(sim, R"({"cmd":"control","rudder":1})").find("rudder"), std::string::npos);
    // Under another pilot even a valid throttle must be refused, with an error that names the
    // pilot needed.
    sim.Send({{"cmd", "pilot"}, {"style", "smooth"}});
    EXPECT_NE(NextError(sim, R"({"cmd":"control","throttle":0.5})").find("needs the hand pilot"),
              std::string::npos);
    sim.Send({{"cmd", "pilot"}, {"style", "hand"}});
    // Waiting for the pilot event makes sure the hand pilot is back before the next control line
    // is sent.
    EXPECT_TRUE(sim.WaitFor(IsEvent("pilot", {{"style", "hand"}}), 5s));
    sim.SendLine(R"({"cmd":"control","throttle":0.5})");
    EXPECT_NE(NextError(sim, R"({"cmd":"control","flaps":-1})").find("flaps"), std::string::npos);
    EXPECT_EQ(sim.Quit(), 0);
}

TEST(HandCommands, AFrozenSimulatorHasNoControlsButPauses) {
    vrektest::SimProcess sim;
    ASSERT_TRUE(sim.started());
    EXPECT_NE(NextError(sim, R"({"cmd":"control","throttle":0.5})").find("--frozen"),
              std::string::npos);
    sim.Send({{"cmd", "pause"}});
    EXPECT_TRUE(sim.WaitFor(IsEvent("paused"), 5s));
    sim.Send({{"cmd", "resume"}});
    EXPECT_TRUE(sim.WaitFor(IsEvent("unpaused"), 5s));
    EXPECT_EQ(sim.Quit(), 0);
}

struct Samples {
    int count = 0;
    int atMark = 0; // samples at the placement's 3000 ft above the ground
};

// Adds to the given counts rather than resetting them. Reads for the whole of `time`, or with
// `untilMark` stops as soon as one sample at the mark has been seen, so a long limit costs nothing
// when the sample comes early.
void ReadSamples(vrektest::SimClient& client, Samples& samples, std::chrono::milliseconds time,
                 bool untilMark = false) {
    client.Read(
        time,
        [&samples](SIMCONNECT_DATA_REQUEST_ID, const double* values) {
            ++samples.count;
            // Within 1 ft of 3000 counts as the mark: 2999.5 does, 3001 does not.
            samples.atMark += std::fabs(values[1] - 3000.0) < 1.0 ? 1 : 0;
        },
        [&] { return untilMark && samples.atMark > 0; });
}

TEST(HandCommands, APausedSimulatorServesTheProtocolButSendsNoSamples) {
    RunwayFolder folder;
    vrektest::SimProcess sim({"--runways", folder.File("r4.csv").string(), "--pilot", "hand"}, {},
                             vrektest::SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    folder.PointAt(sim.port());
    std::unique_ptr<vrektest::SimClient> client = vrektest::OpenFlightClient();
    ASSERT_NE(client, nullptr);
    Samples before;
    ReadSamples(*client, before, 300ms);
    EXPECT_GT(before.count, 0);

    sim.Send({{"cmd", "pause"}});
    ASSERT_TRUE(sim.WaitFor(IsEvent("paused"), 5s));
    sim.Send({{"cmd", "pause"}}); // already paused: no second event
    // Placed 3000 ft above the fixture's 20-ft field while paused: taken, but not served.
    client->Place({37.0, 127.0, 3020.0, 0.0, 0.0, 0.0, 0, 160});
    client->Print("paused");
    std::unique_ptr<vrektest::SimClient> second = vrektest::OpenFlightClient();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(sim.WaitFor(IsEvent("call", {{"op", "Text"}}), 5s));
    EXPECT_TRUE(sim.WaitFor(IsEvent("open", {{"client", 2}}), 5s));
    Samples paused;
    ReadSamples(*client, paused, 500ms);
    EXPECT_EQ(paused.atMark, 0);

    sim.Send({{"cmd", "resume"}});
    ASSERT_TRUE(sim.WaitFor(IsEvent("unpaused"), 5s));
    Samples resumed;
    ReadSamples(*client, resumed, 5s, true);
    EXPECT_GT(resumed.atMark, 0); // from where it was placed: the pause moved nothing
    second->Close();
    client->Close();
    EXPECT_EQ(sim.Quit(), 0);
    int pauses = 0;
    for (const nlohmann::json& e : sim.Events()) {
        pauses += IsEvent("paused")(e) ? 1 : 0;
    }
    EXPECT_EQ(pauses, 1);
}

} // namespace
} // namespace simulator::testing
