// The FlightGear source against a fake FlightGear: one served frame per line, a stall after
// 0.5 s without one, FlightGear's signs and units in the served record, the hot-key counter
// as input events, placements on the props server, fgfs gone, hung or late, and the frame
// loop's hold and the seam's refusals.
#include "approach/RunwayLine.h"
#include "simulator/Commands.h"
#include "simulator/SourceFrame.h"
#include "simulator/flightgear/FlightGearSource.h"
#include "tests/simulator/flightgear/FakeProps.h"
#include "tests/simulator/flightgear/StreamLines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using simulator::ServedAircraft;
using simulator::SourceClock;
using simulator::flightgear::FlightGearSource;
using simulator::flightgear::GatewaySetup;

struct Gateway {
    fgtest::FakeProps props;
    std::FILE* events = std::tmpfile();
    simulator::EventLog log{events};
    std::filesystem::path runways;
    std::unique_ptr<FlightGearSource> source;
    std::unique_ptr<fgtest::FakeStream> fg;
    simulator::server::SimWorld world;
    ServedAircraft& served = world.aircraft;
    std::unique_ptr<simulator::SourceFrame> frame;

    explicit Gateway(std::optional<simulator::world::PilotStyle> pilot = std::nullopt,
                     const std::string& aircraft = "c172p") {
        runways = std::filesystem::temp_directory_path() /
                  ("fg-source-test-" + std::to_string(getpid()) + ".csv");
        std::ofstream(runways) << "PHNL,0081,21.325247,-157.940290,13,80.5,11281,111.70,0,9.5\n";
        source = std::make_unique<FlightGearSource>(
            log, GatewaySetup{props.port(), 0, runways.string(), pilot, aircraft});
        std::string error;
        EXPECT_TRUE(source->Start(error)) << error;
        frame = std::make_unique<simulator::SourceFrame>(world, *source, log);
        fg = std::make_unique<fgtest::FakeStream>(StreamPort());
    }
    ~Gateway() {
        frame.reset();
        source.reset();
        std::fclose(events);
        std::filesystem::remove(runways);
    }
    std::uint16_t StreamPort() const {
        std::string text = Events();
        std::size_t at = text.find("\"stream\":\"127.0.0.1:");
        return static_cast<std::uint16_t>(std::stoi(text.substr(at + 20)));
    }
    std::string Events() const {
        std::fflush(events);
        std::rewind(events);
        std::string text;
        for (int c; (c = std::fgetc(events)) != EOF;) {
            text.push_back(static_cast<char>(c));
        }
        return text;
    }
    // Runs the frame loop's part for `time`: every ready frame advanced; the count served.
    int RunFor(std::chrono::milliseconds time) { return RunUntil(-1, time); }
    // The same until `frames` are served (at most 10 s on a loaded machine), then 100 ms more
    // to catch any frame served twice.
    int RunFrames(int frames) {
        int served = RunUntil(frames, 10s);
        return served + RunFor(100ms);
    }
    int RunUntil(int wanted, std::chrono::milliseconds limit) {
        int frames = 0;
        auto end = SourceClock::now() + limit;
        while (SourceClock::now() < end && frames != wanted) {
            while (source->FrameReady(SourceClock::now())) {
                frames += frame->Advance() ? 1 : 0;
            }
            frame->NoteStall();
            std::this_thread::sleep_for(2ms);
        }
        return frames;
    }
    // Until the events hold `text` (at most 10 s).
    bool WaitForEvent(const std::string& text) {
        auto end = SourceClock::now() + 10s;
        while (Events().find(text) == std::string::npos) {
            if (SourceClock::now() > end) {
                return false;
            }
            RunFor(20ms);
        }
        return true;
    }
};

TEST(FlightGearSource, ServesOneFramePerLineInTheSimulatorsTerms) {
    Gateway g;
    for (int i = 0; i < 5; ++i) {
        g.fg->Send(
            fgtest::Line({{"/fdm/jsbsim/simulation/sim-time-sec", std::to_string(i)},
                          {"/orientation/pitch-deg", "4.5"},
                          {"/orientation/roll-deg", "-12"},
                          {"/orientation/heading-deg", "90.2"},
                          {"/orientation/heading-magnetic-deg", "-0.7"},
                          {"/orientation/track-magnetic-deg", "361.5"},
                          {"/velocities/vertical-speed-fps", "-11.5"},
                          {"/velocities/airspeed-kt", "64.5"},
                          {"/position/altitude-ft", "120"},
                          {"/position/altitude-agl-ft", "107"},
                          {"/gear/gear[1]/wow", i == 4 ? "1" : "0"},
                          {"/instrumentation/nav[0]/nav-loc", "1"},
                          {"/instrumentation/nav[0]/in-range", "1"},
                          {"/instrumentation/nav[0]/heading-needle-deflection-norm", "-1.6"}}) +
            "\n");
    }
    EXPECT_EQ(g.RunFrames(5), 5);
    const ServedAircraft& a = g.served;
    EXPECT_DOUBLE_EQ(a.pitch, -4.5); // nose up is negative to the simulator
    EXPECT_DOUBLE_EQ(a.bank, 12.0);  // left wing down is positive
    EXPECT_NEAR(std::fmod(a.headingTrue - a.magneticVariation + 360.0, 360.0), 359.3, 1e-9);
    EXPECT_NEAR(std::fmod(a.groundTrackTrue - a.magneticVariation + 360.0, 360.0), 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(a.verticalSpeed, -690.0); // feet per second x 60
    EXPECT_DOUBLE_EQ(a.airspeedIndicated, 64.5);
    EXPECT_DOUBLE_EQ(a.altitude - a.groundAltitude, 107.0);
    EXPECT_TRUE(a.simOnGround) << "any wheel bearing weight";
    EXPECT_TRUE(a.nav[0].hasLocalizer);
    EXPECT_DOUBLE_EQ(a.nav[0].cdi, -127.0) << "held to full scale";
    EXPECT_FALSE(a.nav[1].hasLocalizer);
}

TEST(FlightGearSource, StallsWithoutALineAndServesNothingUntilOneComes) {
    Gateway g;
    g.fg->Send(fgtest::Line({}) + "\n");
    EXPECT_EQ(g.RunFrames(1), 1);
    EXPECT_FALSE(g.source->Stalled());
    EXPECT_EQ(g.RunFor(700ms), 0);
    EXPECT_TRUE(g.source->Stalled());
    EXPECT_TRUE(g.frame->State().View().stalled);
    EXPECT_NE(g.Events().find("\"event\":\"stalled\""), std::string::npos);
    g.fg->Send(fgtest::Line({}) + "\n" + fgtest::Line({}) + "\n"); // two frames in one datagram
    EXPECT_EQ(g.RunFrames(2), 2);
    EXPECT_FALSE(g.source->Stalled());
    EXPECT_NE(g.Events().find("\"event\":\"unstalled\""), std::string::npos);
    // A damaged line is no frame.
    g.fg->Send("1,2,3\n");
    EXPECT_EQ(g.RunFor(200ms), 0);
    EXPECT_TRUE(g.WaitForEvent("flightgear_bad_line"));
}

TEST(FlightGearSource, EachRiseOfTheKeyCounterIsOneHotKey) {
    Gateway g;
    for (const char* count : {"5", "5", "6", "6", "8"}) {
        g.fg->Send(fgtest::Line({{"/vrek/hot-key-count", count}}) + "\n");
    }
    EXPECT_EQ(g.RunFrames(5), 5);
    EXPECT_EQ(g.source->TakeInputEvents(),
              (std::vector<std::string>{"ctrl+shift+A", "ctrl+shift+A", "ctrl+shift+A"}));
    EXPECT_NE(g.Events().find(R"({"event":"input","input":"ctrl+shift+A","source":"flightgear"})"),
              std::string::npos);
    // A restarted fgfs counts from 0 again: no press.
    g.fg->Send(fgtest::Line({{"/vrek/hot-key-count", "0"}}) + "\n");
    EXPECT_EQ(g.RunFrames(1), 1);
    EXPECT_TRUE(g.source->TakeInputEvents().empty());
}

// The placement the trainer writes for its 4 NM start for PHNL 08L, from its own start
// geometry: 150 kt, 2 degrees nose up.
simulator::WrittenPlacement FourMileStart() {
    char line[] = "PHNL,0081,21.325247,-157.940290,13,80.5,11281,111.70,0,9.5";
    std::optional<StartPosition> start = StartPositionFor(ParseRunwayLine(line), Pattern4NM);
    simulator::WrittenPlacement p;
    if (start) {
        p.latitudeDeg = start->Latitude;
        p.longitudeDeg = start->Longitude;
        p.altitudeFt = start->Altitude;
        p.headingDeg = start->Heading;
    }
    p.pitchDeg = -2.0;
    p.airspeedKt = 150.0;
    return p;
}

TEST(FlightGearSource, APlacementTunesTheRunwaysIls) {
    Gateway g(std::nullopt, "an aircraft placed as written");
    g.fg->Send(fgtest::Line({{"/environment/density-slugft3", "0.0023769"}}) + "\n");
    EXPECT_EQ(g.RunFrames(1), 1);
    const simulator::WrittenPlacement p = FourMileStart();
    ASSERT_NE(p.latitudeDeg, 0.0);
    g.source->Place(p);
    g.source->ShowText("Touchdown  fine", 45.0);
    // The writes come in over the props connection one by one: wait for the last of them.
    std::vector<std::string> lines;
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    for (std::size_t n = 14; !has("set /vrek/text-serial 1") && g.props.WaitForLines(n, 5s); ++n) {
        lines = g.props.Lines();
    }
    EXPECT_EQ(lines.front(), "data");
    EXPECT_TRUE(has("set /instrumentation/nav[0]/frequencies/selected-mhz 111.70"));
    EXPECT_TRUE(has("set /orientation/pitch-deg 2.0000"));
    EXPECT_TRUE(has("set /velocities/uBody-fps 253.171"));
    EXPECT_TRUE(has("set /vrek/text-in Touchdown%20%20fine"));
    EXPECT_TRUE(has("set /vrek/text-serial 1"));
}

// fgfs drops position writes while it settles after its start: the placement is written again
// until a sample shows the aircraft there, and then no more.
TEST(FlightGearSource, APlacementNotTakenIsWrittenAgain) {
    Gateway g;
    simulator::WrittenPlacement p;
    p.latitudeDeg = 21.3;
    p.longitudeDeg = -158.0;
    p.altitudeFt = 1300.0;
    g.source->Place(p);
    auto placements = [&g] {
        auto lines = g.props.Lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.starts_with("set /position/latitude-deg ");
        });
    };
    const std::string stillThere = fgtest::Line(
        {{"/position/latitude-deg", "21.325"}, {"/position/longitude-deg", "-157.943"}});
    for (int i = 0; i < 150 && placements() < 3; ++i) {
        g.fg->Send(stillThere + "\n");
        g.RunFor(20ms);
    }
    EXPECT_GE(placements(), 3);
    EXPECT_TRUE(g.WaitForEvent("\"again\":2"));
    g.fg->Send(
        fgtest::Line({{"/position/latitude-deg", "21.3"}, {"/position/longitude-deg", "-158.0"}}) +
        "\n");
    EXPECT_EQ(g.RunFrames(1), 1);
    auto taken = placements();
    g.fg->Send(stillThere + "\n");
    g.RunFor(1500ms);
    g.props.WaitForLines(g.props.Lines().size(), 200ms);
    EXPECT_EQ(placements(), taken) << "written again once taken";
}

TEST(FlightGearSource, FlightGearGoneHungOrLateIsSaidNeverFatal) {
    Gateway g;
    g.RunFor(700ms); // fgfs not started yet: no line
    EXPECT_TRUE(g.source->Stalled());
    EXPECT_TRUE(g.WaitForEvent("no line from FlightGear yet"));
    EXPECT_TRUE(g.WaitForEvent("\"state\":\"connected\""));

    g.props.DropConnection(); // fgfs killed
    EXPECT_TRUE(g.WaitForEvent("\"state\":\"lost\""));
    // and back on the same port
    auto reconnected = [&g] {
        std::string events = g.Events();
        return events.find("\"state\":\"connected\"", events.find("\"state\":\"lost\"")) !=
               std::string::npos;
    };
    for (int i = 0; i < 500 && !reconnected(); ++i) {
        g.RunFor(20ms);
    }
    EXPECT_TRUE(reconnected());

    g.fg->Send(fgtest::Line({}) + "\n"); // lines again after a SIGSTOP ends
    EXPECT_EQ(g.RunFrames(1), 1);
    EXPECT_FALSE(g.source->Stalled());
}

// The run loop watches the props connection once fgfs answers on it, and tells the source
// whether its wait found it ready: a turn that found it quiet does not read it, so an end that
// came meanwhile is noticed at the next turn that finds it ready.
TEST(FlightGearSource, ItsPropsConnectionIsWatchedOnceAnsweredAndReadWhenReady) {
    Gateway g;
    EXPECT_EQ(g.source->Wait(SourceClock::now()).sideFd, -1) << "named before fgfs answered";
    ASSERT_TRUE(g.WaitForEvent("\"state\":\"connected\""));
    const int fd = g.source->Wait(SourceClock::now()).sideFd;
    ASSERT_GE(fd, 0);
    EXPECT_NE(fd, g.source->Wait(SourceClock::now()).fd);

    g.props.DropConnection();
    pollfd ended{fd, POLLIN, 0};
    ASSERT_EQ(poll(&ended, 1, 5000), 1) << "the end never came";
    g.source->SideReady(false);
    EXPECT_FALSE(g.source->FrameReady(SourceClock::now()));
    EXPECT_EQ(g.Events().find("\"state\":\"lost\""), std::string::npos)
        << "read although the wait found it quiet";
    g.source->SideReady(true);
    EXPECT_FALSE(g.source->FrameReady(SourceClock::now() + 1ms));
    EXPECT_NE(g.Events().find("\"state\":\"lost\""), std::string::npos);
    EXPECT_EQ(g.source->Wait(SourceClock::now()).sideFd, -1) << "named after it closed";
}

// The frame loop's hold and the seam's refusals reach FlightGear as they reach the built-in
// model: held, a line is taken but not served; a pilot style fgfs's pilot program does not fly
// and the control command, which fgfs cannot take, are refused with the reason.
TEST(FlightGearSource, HeldItTakesLinesButServesNoneAndRefusesPilotAndControls) {
    Gateway g;
    simulator::server::SimServer server(g.world, g.log);
    simulator::CommandHandler commands(g.world, server, g.log);
    commands.SetSource(g.source.get(), &g.frame->State());
    commands.HandleLine(R"({"cmd":"pilot","style":"crab"})");
    commands.HandleLine(R"({"cmd":"control","throttle":0.5})");
    EXPECT_NE(
        g.Events().find("FlightGear's pilot program flies smooth, firm, float, offset or bounce"),
        std::string::npos);
    EXPECT_NE(g.Events().find("control needs the built-in flight model"), std::string::npos);

    commands.HandleLine(R"({"cmd":"pause"})");
    ASSERT_TRUE(g.frame->State().Hold());
    g.fg->Send(fgtest::Line({}) + "\n");
    int served = 0;
    auto end = SourceClock::now() + 10s;
    while (!g.source->LastSample() && SourceClock::now() < end) {
        served += g.RunFor(20ms);
    }
    ASSERT_TRUE(g.source->LastSample()) << "the line never came";
    EXPECT_EQ(served + g.RunFor(100ms), 0);
    EXPECT_TRUE(g.frame->State().View().paused);

    commands.HandleLine(R"({"cmd":"resume"})");
    g.fg->Send(fgtest::Line({}) + "\n");
    EXPECT_EQ(g.RunFrames(1), 1);
    EXPECT_NE(g.Events().find("\"event\":\"unpaused\""), std::string::npos);
}

// A line with the clock of the line before it shows the same frame again: never served twice,
// and a single one is no pause.
TEST(FlightGearSource, ALineWhoseClockHasNotMovedIsNotServed) {
    Gateway g;
    for (const char* clock : {"10.000000", "10.000000", "10.016667"}) {
        g.fg->Send(fgtest::Line({{fgtest::kSimTime, clock}}) + "\n");
    }
    EXPECT_EQ(g.RunFrames(2), 2);
    EXPECT_EQ(g.Events().find("\"event\":\"paused\""), std::string::npos);
    EXPECT_FALSE(g.frame->State().View().paused);
}

struct FreezeCase {
    const char* name;
    bool freezeSet; // fgfs paused; else only its clock stops
    const char* reason;
};

class FlightGearFreeze : public ::testing::TestWithParam<FreezeCase> {};

// fgfs renders on while its flight model stands still: the source is paused as by the pause
// command, serves nothing and flies nothing, and serves the first frame the model moves again.
TEST_P(FlightGearFreeze, PausesTheSourceUntilTheFlightModelRunsAgain) {
    Gateway g;
    auto line = [&g](const char* clock, bool frozen) {
        g.fg->Send(
            fgtest::Line({{fgtest::kSimTime, clock}, {"/sim/freeze/master", frozen ? "1" : "0"}}) +
            "\n");
    };
    line("20.000000", false);
    EXPECT_EQ(g.RunFrames(1), 1);
    // Line by line, as fgfs renders them (the source keeps only the latest few of a burst).
    int served = 0;
    for (int i = 0; i < 30; ++i) {
        line("20.016667", GetParam().freezeSet && i > 0);
        served += g.RunFor(10ms);
    }
    // With only the clock stopped, the first line of the new clock is still a frame.
    EXPECT_EQ(served, 1);
    EXPECT_TRUE(g.WaitForEvent(std::string("{\"event\":\"paused\",\"source\":\"flightgear\","
                                           "\"reason\":\"") +
                               GetParam().reason + "\"}"));
    EXPECT_TRUE(g.frame->State().View().paused);
    EXPECT_FALSE(g.frame->State().Hold()) << "the pause command's own state is untouched";
    line("20.016667", false); // the freeze lifted, the model not yet run
    EXPECT_EQ(g.RunFor(100ms), 0);
    EXPECT_TRUE(g.frame->State().View().paused);
    line("20.033333", false);
    EXPECT_EQ(g.RunFrames(1), 1);
    EXPECT_TRUE(g.WaitForEvent("{\"event\":\"unpaused\",\"source\":\"flightgear\"}"));
    EXPECT_FALSE(g.frame->State().View().paused);
}

INSTANTIATE_TEST_SUITE_P(FlightGearSource, FlightGearFreeze,
                         ::testing::Values(FreezeCase{"FreezeSet", true, "FlightGear is paused"},
                                           FreezeCase{
                                               "ClockStopped", false,
                                               "FlightGear's flight-model clock stands still"}),
                         [](const auto& info) { return std::string(info.param.name); });

int ControlWritesIn(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("set /controls/flight/elevator ");
    }));
}

// fgfs killed and started again: its clock begins anew and its aircraft stands parked where
// fgfs starts it. The pilot flew the one before, so it leaves the new one alone until the next
// placement.
TEST(FlightGearSource, ThePilotStopsWhenTheAircraftItFlewIsGone) {
    Gateway g(simulator::world::PilotStyle::Smooth);
    const std::map<std::string, std::string> there = {{"/position/latitude-deg", "21.3252"},
                                                      {"/position/longitude-deg", "-158.0"},
                                                      {"/position/altitude-ft", "1400"},
                                                      {"/velocities/airspeed-kt", "70"}};
    // Line by line, as fgfs renders them (the source keeps only the latest few of a burst); the
    // frames served.
    auto send = [&g](std::map<std::string, std::string> values, const std::string& clock) {
        values[fgtest::kSimTime] = clock;
        g.fg->Send(fgtest::Line(values) + "\n");
        return g.RunFor(10ms);
    };
    EXPECT_EQ(send(there, "100.00"), 1);
    simulator::WrittenPlacement p;
    p.latitudeDeg = 21.3252;
    p.longitudeDeg = -158.0;
    p.altitudeFt = 1400.0;
    p.headingDeg = 90.0;
    p.airspeedKt = 70.0;
    g.source->Place(p);
    int served = 0;
    for (int i = 1; i <= 20; ++i) {
        served += send(there, std::to_string(100.0 + i / 60.0));
    }
    EXPECT_EQ(served, 20);
    EXPECT_TRUE(g.WaitForEvent("{\"event\":\"pilot\",\"phase\":\"approach\"}"));
    served = 0;
    for (int i = 0; i < 10; ++i) {
        served += send({{"/gear/gear[0]/wow", "1"}, {"/gear/gear[1]/wow", "1"}},
                       std::to_string(i / 60.0));
    }
    EXPECT_EQ(served, 10);
    EXPECT_TRUE(g.WaitForEvent("{\"event\":\"pilot\",\"phase\":\"waiting\"}"));
    // Every write so far has come once the text written after them has.
    g.source->ShowText("marker", 1.0);
    ASSERT_TRUE(g.props.WaitForLines(1, 5s));
    auto lines = [&g] { return g.props.Lines(); };
    for (int i = 0; i < 250 && lines().back() != "set /vrek/text-serial 1"; ++i) {
        g.RunFor(20ms); // the props connection is written as frames are asked for
    }
    ASSERT_EQ(lines().back(), "set /vrek/text-serial 1");
    const int flown = ControlWritesIn(lines());
    EXPECT_GE(flown, 10) << "the pilot flew the aircraft placed";
    served = 0;
    for (int i = 10; i < 30; ++i) {
        served += send({{"/gear/gear[0]/wow", "1"}, {"/gear/gear[1]/wow", "1"}},
                       std::to_string(i / 60.0));
    }
    EXPECT_EQ(served, 20);
    g.source->ShowText("marker", 1.0);
    for (int i = 0; i < 250 && lines().back() != "set /vrek/text-serial 2"; ++i) {
        g.RunFor(20ms); // the props connection is written as frames are asked for
    }
    ASSERT_EQ(lines().back(), "set /vrek/text-serial 2");
    EXPECT_EQ(ControlWritesIn(lines()), flown) << "controls written to the new fgfs's aircraft";
}

// The props server's lines once every write made so far has come: a text written last is
// waited for.
std::vector<std::string> WrittenSoFar(Gateway& g, long serial) {
    g.source->ShowText("marker", 1.0);
    const std::string last = "set /vrek/text-serial " + std::to_string(serial);
    for (int i = 0; i < 250 && (g.props.Lines().empty() || g.props.Lines().back() != last); ++i) {
        g.RunFor(20ms);
    }
    return g.props.Lines();
}

// The placement's event, parsed.
nlohmann::json PlacedEvent(const std::string& events) {
    std::size_t at = events.find("{\"event\":\"flightgear_placed\"");
    if (at == std::string::npos) {
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(events.substr(at, events.find('\n', at) - at));
}

double Written(const std::vector<std::string>& lines, const std::string& path) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->starts_with("set " + path + " ")) {
            return std::stod(it->substr(path.size() + 5));
        }
    }
    return std::nan("");
}

std::size_t WrittenAt(const std::vector<std::string>& lines, const std::string& path) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.starts_with("set " + path + " ");
    });
    return static_cast<std::size_t>(it - lines.begin());
}

struct TrimCase {
    const char* name;
    const char* aircraft;
    bool onGround;
    bool keepAirspeed;
    bool trimmed;
};

class FlightGearApproachTrim : public ::testing::TestWithParam<TrimCase> {};

// An aircraft the table knows is placed at its approach speed and attitude, its speed split
// along and across it for its angle of attack on the 3-degree path, and trimmed hands off after
// its engine start (whose own procedure sets the trim, flaps and power to its start's); the
// event says what the trainer asked for and what was placed. Any other aircraft, a placement on
// the ground and one that keeps its speed go as written.
TEST_P(FlightGearApproachTrim, PlacesAnAircraftItKnowsAtItsApproachSpeedTrimmed) {
    const TrimCase& c = GetParam();
    Gateway g(std::nullopt, c.aircraft);
    g.fg->Send(fgtest::Line({{"/environment/density-slugft3", "0.0023769"}}) + "\n");
    EXPECT_EQ(g.RunFrames(1), 1);
    simulator::WrittenPlacement p = FourMileStart();
    p.onGround = c.onGround;
    p.keepAirspeed = c.keepAirspeed;
    g.source->Place(p);
    const std::vector<std::string> lines = WrittenSoFar(g, 1);
    const nlohmann::json placed = PlacedEvent(g.Events());
    const double u = Written(lines, "/velocities/uBody-fps");
    const double w = Written(lines, "/velocities/wBody-fps");
    const std::optional<simulator::flightgear::ApproachTrim> row =
        simulator::flightgear::ApproachTrimFor("c172p");
    ASSERT_TRUE(row);
    if (!c.trimmed) {
        EXPECT_FALSE(placed.contains("table")) << placed.dump();
        EXPECT_TRUE(std::isnan(Written(lines, "/controls/flight/elevator-trim")));
        EXPECT_EQ(WrittenAt(lines, "/controls/flight/flaps"), lines.size());
        if (!c.keepAirspeed) {
            EXPECT_NEAR(u, 253.171, 0.001) << "the trainer's 150 kt";
            EXPECT_EQ(w, 0.0);
        }
        return;
    }
    // Sea-level air: true airspeed is the indicated.
    EXPECT_NEAR(std::hypot(u, w), row->speedKt * 1.6878098571, 0.01);
    EXPECT_NEAR(std::atan2(w, u) * 57.2957795, row->pitchDeg + 3.0, 0.01);
    EXPECT_NEAR(Written(lines, "/orientation/pitch-deg"), row->pitchDeg, 1e-4);
    EXPECT_NEAR(Written(lines, "/controls/flight/elevator-trim"), row->elevatorTrim, 1e-4);
    EXPECT_NEAR(Written(lines, "/controls/engines/current-engine/throttle"), row->throttle, 1e-4)
        << "the c172p's own lever, which it copies to its engine";
    EXPECT_NEAR(Written(lines, "/controls/flight/flaps"), row->flaps, 1e-3);
    EXPECT_EQ(Written(lines, "/controls/flight/elevator"), 0.0);
    EXPECT_GT(WrittenAt(lines, "/controls/flight/elevator-trim"),
              WrittenAt(lines, "/vrek/engine-start"))
        << "the trim comes after the engine start that resets it";
    EXPECT_EQ(placed.value("table", ""), "c172p");
    EXPECT_EQ(placed.value("asked_kt", 0.0), 150.0);
    EXPECT_EQ(placed.value("speed_kt", 0.0), row->speedKt);
    // 65 kt down a 3-degree path in still sea-level air is 344.5 ft/min.
    EXPECT_NEAR(placed.value("vertical_speed_fpm", 0.0), -344.5, 0.51) << placed.dump();
    EXPECT_EQ(placed.value("flaps", 0.0), row->flaps);
}

INSTANTIATE_TEST_SUITE_P(
    FlightGearSource, FlightGearApproachTrim,
    ::testing::Values(TrimCase{"C172pInTheAir", "c172p", false, false, true},
                      TrimCase{"AnAircraftNotInTheTable", "ufo", false, false, false},
                      TrimCase{"OnTheGround", "c172p", true, false, false},
                      TrimCase{"KeepingItsSpeed", "c172p", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct HandBackCase {
    const char* name;
    const char* reason;
    // What the pilot sees: the samples' hand-control count and ground speed, or a command.
    const char* command;
    int handCount;
    bool stopped;
};

class FlightGearHandsBack : public ::testing::TestWithParam<HandBackCase> {};

// The pilot program writes fgfs's controls every frame, which would keep a person's keys from
// moving them: it hands them back (writes none) once the aircraft has stopped, when a control
// moves at fgfs's keys (our Nasal's count rises) or a hand key in vrek-sim's window, and on the
// pilot command; the pilot command takes over again where the aircraft is.
TEST_P(FlightGearHandsBack, ThePilotProgramHandsTheControlsBack) {
    const HandBackCase& c = GetParam();
    Gateway g(simulator::world::PilotStyle::Smooth);
    simulator::server::SimServer server(g.world, g.log);
    simulator::CommandHandler commands(g.world, server, g.log);
    commands.SetSource(g.source.get(), &g.frame->State());
    simulator::WrittenPlacement p = FourMileStart();
    std::map<std::string, std::string> there = {
        {"/position/latitude-deg", std::to_string(p.latitudeDeg)},
        {"/position/longitude-deg", std::to_string(p.longitudeDeg)},
        {"/position/altitude-ft", "1283"},
        {"/position/altitude-agl-ft", "1270"},
        {"/velocities/airspeed-kt", "65"},
        {"/velocities/groundspeed-kt", "65"},
        {"/vrek/hand-control-count", "7"}}; // where fgfs's count stands is no move
    auto fly = [&](int lines) {
        for (int i = 0; i < lines; ++i) {
            g.fg->Send(fgtest::Line(there) + "\n");
            g.RunFor(10ms);
        }
    };
    fly(1);
    g.source->Place(p);
    fly(20);
    ASSERT_TRUE(g.WaitForEvent("{\"event\":\"pilot\",\"phase\":\"approach\"}"));
    const std::vector<std::string> flown = WrittenSoFar(g, 1);
    EXPECT_GE(ControlWritesIn(flown), 10) << "the pilot flies the placed aircraft";
    EXPECT_GE(std::count_if(flown.begin(), flown.end(),
                            [](const std::string& l) {
                                return l.starts_with(
                                    "set /controls/engines/current-engine/throttle ");
                            }),
              10)
        << "the power goes to the c172p's own lever, which it copies to its engine";

    if (c.command != nullptr) {
        commands.HandleLine(c.command);
    } else {
        there["/vrek/hand-control-count"] = std::to_string(c.handCount);
        if (c.stopped) {
            there["/velocities/groundspeed-kt"] = "0";
            there["/gear/gear[0]/wow"] = "1";
            there["/gear/gear[1]/wow"] = "1";
            there["/position/altitude-agl-ft"] = "4.1";
        }
    }
    fly(3);
    EXPECT_TRUE(g.WaitForEvent(std::string("{\"event\":\"pilot_hands_back\",\"reason\":\"") +
                               c.reason + "\"}"))
        << g.Events();
    const int handedBack = ControlWritesIn(WrittenSoFar(g, 2));
    fly(20);
    EXPECT_EQ(ControlWritesIn(WrittenSoFar(g, 3)), handedBack) << "controls written after";

    commands.HandleLine(R"({"cmd":"pilot","style":"smooth"})");
    there["/vrek/hand-control-count"] = std::to_string(c.handCount);
    fly(20);
    EXPECT_GT(ControlWritesIn(WrittenSoFar(g, 4)), handedBack) << "the pilot took over again";
}

INSTANTIATE_TEST_SUITE_P(
    FlightGearSource, FlightGearHandsBack,
    ::testing::Values(
        HandBackCase{"AKeyInFlightGear", "a control moved in FlightGear", nullptr, 8, false},
        HandBackCase{"AKeyInTheWindow", "a control moved in vrek-sim's window",
                     R"({"cmd":"control","throttle":0.5})", 7, false},
        HandBackCase{"ThePilotCommand", "the pilot command", R"({"cmd":"pilot","style":"manual"})",
                     7, false},
        HandBackCase{"StoppedOnTheRunway", "the aircraft has stopped", nullptr, 7, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
