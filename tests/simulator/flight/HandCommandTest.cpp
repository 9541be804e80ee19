// The control and pause commands at vrek-sim's edge: bad control lines give a clear error and
// change nothing, and a paused simulator keeps serving the protocol but sends no samples.
#include "simlink/SimIds.h"
#include "tests/simulator/flight/SimClient.h"

#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace simulator::flight::testing {
namespace {

using namespace std::chrono_literals;
using vrektest::IsEvent;

struct BadControl {
    const char* line;
    const char* message; // a part of the error's message
};

// Each line must be refused with a message containing the given part. Flaps are refused at 2.5 as
// well as at 4, so a fraction between two settings is not rounded, and the last entry shows that a
// good throttle does not hide bad flaps.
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

// Sends one line and returns the message of the first error after it. When none comes within 5 s
// it returns a text that matches none of the expected parts, so the caller's check fails instead
// of reading an empty result.
std::string NextError(vrektest::SimProcess& sim, const std::string& line) {
    // Counted before sending, so an error left from an earlier line is not taken for this one's.
    std::size_t from = sim.EventCount();
    sim.SendLine(line);
    auto error = sim.WaitFor(IsEvent("error"), 5s, from);
    return error ? (*error)["message"].get<std::string>() : "(no error event)";
}

TEST(HandCommands, ABadControlLineSaysWhatIsWrong) {
    ClientFolder folder;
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
    // The line refused next is well formed, so the error comes from the pilot style and not from
    // the values.
    sim.Send({{"cmd", "pilot"}, {"style", "smooth"}});
    EXPECT_NE(NextError(sim, R"({"cmd":"control","throttle":0.5})").find("needs the hand pilot"),
              std::string::npos);
    sim.Send({{"cmd", "pilot"}, {"style", "hand"}});
    EXPECT_TRUE(sim.WaitFor(IsEvent("pilot", {{"style", "hand"}}), 5s));
    sim.SendLine(R"({"cmd":"control","throttle":0.5})");
    // The error must name flaps: had the throttle line before it been refused, its message would
    // come first and the check would fail.
    EXPECT_NE(NextError(sim, R"({"cmd":"control","flaps":-1})").find("flaps"), std::string::npos);
    EXPECT_EQ(sim.Quit(), 0);
}

// A SimProcess started without arguments runs frozen. Control is refused with a message naming
// that option, while pause and resume are still answered by their events.
TEST(HandCommands, AFrozenSimulatorHasNoControlsButPauses) {
    vrektest::SimProcess sim;
    ASSERT_TRUE(sim.started());
    EXPECT_NE(NextError(sim, R"({"cmd":"control","throttle":0.5})").find("--frozen"),
              std::string::npos);
    sim.Send({{"cmd", "pause"}});
    EXPECT_TRUE(sim.WaitFor(IsEvent("paused"), 5s));
    sim.Send({{"cmd", "resume"}});
    EXPECT_TRUE(sim.WaitFor(IsEvent("resumed"), 5s));
    EXPECT_EQ(sim.Quit(), 0);
}

struct Samples {
    int count = 0;
    int atMark = 0; // samples at the placement's 3000 ft above the ground
};

// Polls the connection for the given time and adds what arrives to samples, which is not reset
// here. With untilMark it returns as soon as one sample at the mark is seen, so the time is then
// only an upper limit.
void ReadSamples(HANDLE h, Samples& samples, std::chrono::milliseconds time,
                 bool untilMark = false) {
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end && !(untilMark && samples.atMark > 0)) {
        // The callback is a plain function pointer, so the lambda cannot capture; the counters
        // reach it through the context argument.
        SimConnect_CallDispatch(
            h,
            [](SIMCONNECT_RECV* data, DWORD, void* context) {
                if (data->dwID != SIMCONNECT_RECV_ID_SIMOBJECT_DATA) {
                    return;
                }
                auto* object = reinterpret_cast<SIMCONNECT_RECV_SIMOBJECT_DATA*>(data);
                // The requested values begin at dwData, laid out as consecutive doubles; the
                // second is the height above the ground.
                const double* values = reinterpret_cast<const double*>(&object->dwData);
                auto* s = static_cast<Samples*>(context);
                ++s->count;
                // A tolerance of 1 ft is enough to tell the placement apart: 3000.4 counts and
                // 2998 does not.
                s->atMark += std::fabs(values[1] - 3000.0) < 1.0 ? 1 : 0;
            },
            &samples);
        std::this_thread::sleep_for(2ms);
    }
}

TEST(HandCommands, APausedSimulatorServesTheProtocolButSendsNoSamples) {
    ClientFolder folder;
    vrektest::SimProcess sim({"--runways", folder.File("r4.csv").string(), "--pilot", "hand"}, {},
                             vrektest::SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    folder.PointAt(sim.port());
    HANDLE h = OpenFlightClient();
    ASSERT_NE(h, nullptr);
    Samples before;
    ReadSamples(h, before, 300ms);
    // Samples must flow before the pause, or their absence later would prove nothing.
    EXPECT_GT(before.count, 0);

    sim.Send({{"cmd", "pause"}});
    ASSERT_TRUE(sim.WaitFor(IsEvent("paused"), 5s));
    sim.Send({{"cmd", "pause"}}); // already paused: no second event
    // Placed 3000 ft above the fixture's 20-ft field while paused: taken, but not served.
    SIMCONNECT_DATA_INITPOSITION position{37.0, 127.0, 3020.0, 0.0, 0.0, 0.0, 0, 160};
    SimConnect_SetDataOnSimObject(h, DEF_INIT_POSITION, SIMCONNECT_OBJECT_ID_USER, 0, 0,
                                  sizeof position, &position);
    char text[] = "paused";
    SimConnect_Text(h, SIMCONNECT_TEXT_TYPE_PRINT_WHITE, 5.0f, 7, sizeof text, text);
    HANDLE second = OpenFlightClient();
    ASSERT_NE(second, nullptr);
    // The text was sent after the placement on the same connection, so seeing its call also tells
    // that the placement has been received before the samples are read.
    EXPECT_TRUE(sim.WaitFor(IsEvent("call", {{"op", "Text"}}), 5s));
    EXPECT_TRUE(sim.WaitFor(IsEvent("open", {{"client", 2}}), 5s));
    Samples paused;
    ReadSamples(h, paused, 500ms);
    // The mark is checked and not the count, because samples sent before the pause may still be
    // waiting to be read.
    EXPECT_EQ(paused.atMark, 0);

    sim.Send({{"cmd", "resume"}});
    ASSERT_TRUE(sim.WaitFor(IsEvent("resumed"), 5s));
    Samples resumed;
    ReadSamples(h, resumed, 5s, true);
    EXPECT_GT(resumed.atMark, 0); // from where it was placed: the pause moved nothing
    SimConnect_Close(second);
    SimConnect_Close(h);
    EXPECT_EQ(sim.Quit(), 0);
    // Counted after the simulator has quit, when no more events can come: two pause commands were
    // sent and just one event may have followed.
    int pauses = 0;
    for (const nlohmann::json& e : sim.Events()) {
        pauses += IsEvent("paused")(e) ? 1 : 0;
    }
    EXPECT_EQ(pauses, 1);
}

} // namespace
} // namespace simulator::flight::testing
