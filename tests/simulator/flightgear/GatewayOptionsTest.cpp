// vrek-sim's FlightGear options: what starts the gateway, what is refused and why, and the
// fgfs arguments it prints with our files' absolute paths.
#include "simulator/Options.h"
#include "tests/support/ChildProcess.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Puts a program name in front, since argument parsing starts after argv[0], and points argv into
// the strings of args. That vector must not change once the pointers are taken, or they could
// dangle.
simulator::ParsedOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "vrek-sim");
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    return simulator::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(GatewayOptions, TakesTheGatewayAndItsStream) {
    auto parsed = Parse(
        {"--flightgear", "127.0.0.1:5401", "--fg-stream", "5502", "--pilot", "firm", "--headless"});
    ASSERT_EQ(parsed.outcome, simulator::ParseOutcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.flightgear.props, "127.0.0.1:5401");
    EXPECT_EQ(parsed.options.flightgear.streamPort, 5502);
    EXPECT_EQ(parsed.options.pilot, "firm");
    EXPECT_TRUE(parsed.options.pilotGiven);
    // Only pilotGiven is checked here: it tells a pilot named on the command line from a default
    // one.
    EXPECT_FALSE(
        Parse({"--flightgear", "localhost:5401", "--fg-stream", "5502"}).options.pilotGiven)
        << "without --pilot a person flies";
    EXPECT_FALSE(parsed.options.flightgear.printArgs);
    EXPECT_EQ(parsed.options.flightgear.aircraft, "c172p") << "the aircraft ./run starts";
    EXPECT_EQ(
        Parse({"--flightgear", "127.0.0.1:5401", "--fg-stream", "5502", "--fg-aircraft", "ufo"})
            .options.flightgear.aircraft,
        "ufo");
}

// Each row must end in Error with a message containing `said`, so a refusal for some other reason
// fails too. The rows cover a host off this machine, options missing their partner, port 0 or a
// port that is no number, a missing or empty value, and a rate or freeze that conflicts with real
// time.
TEST(GatewayOptions, RefusesWhatCannotWork) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"--flightgear", "192.168.0.7:5401", "--fg-stream", "5502"}, "127.0.0.1"},
        {{"--flightgear", "127.0.0.1:5401"}, "--fg-stream"},
        {{"--fg-stream", "5502"}, "--flightgear"},
        {{"--flightgear", "127.0.0.1:5401", "--fg-stream", "0"}, "port"},
        {{"--flightgear", "127.0.0.1:5401", "--fg-stream"}, "needs a value"},
        {{"--fg-props", "5401"}, "--flightgear-args"},
        {{"--flightgear-args", "--fg-props", "x"}, "port"},
        {{"--flightgear", "127.0.0.1:5401", "--fg-stream", "5502", "--rate", "4"}, "real time"},
        {{"--flightgear", "127.0.0.1:5401", "--fg-stream", "5502", "--frozen"}, "real time"},
        {{"--flightgear", "127.0.0.1:5401", "--fg-stream", "5502", "--pilot", "crab"},
         "smooth, firm, float, offset or bounce"},
        {{"--fg-aircraft", "c172p"}, "--flightgear"},
        {{"--flightgear", "127.0.0.1:5401", "--fg-stream", "5502", "--fg-aircraft", ""},
         "name of fgfs's aircraft"},
    };
    for (const Case& c : cases) {
        auto parsed = Parse(c.args);
        EXPECT_EQ(parsed.outcome, simulator::ParseOutcome::Error) << c.args[0];
        EXPECT_NE(parsed.error.find(c.said), std::string::npos) << parsed.error;
    }
}

// Runs the built program as a child process, because the printed output is what is tested;
// VREK_BUILD_DIR must name the build tree.
TEST(GatewayOptions, PrintsTheFgfsArgumentsWithAbsolutePaths) {
    const char* build = std::getenv("VREK_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    vrektest::ChildProcess sim({std::string(build) + "/simulator/vrek-sim", "--flightgear-args",
                                "--fg-props", "6401", "--fg-stream", "6502"});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(sim.WaitExit(std::chrono::seconds(10)), 0);
    // The exit alone does not show that all output has been read, so the lines are taken only
    // after its end.
    ASSERT_TRUE(sim.WaitForOutputEnd(std::chrono::seconds(10)));
    std::vector<std::string> lines = sim.Lines();
    ASSERT_EQ(lines.size(), 5u);
    // The two ports must not be swapped: 6401 from --fg-props goes to the two-way TCP socket, 6502
    // from --fg-stream to the outgoing UDP one.
    EXPECT_EQ(lines[0], "--telnet=socket,bi,60,127.0.0.1,6401,tcp");
    EXPECT_EQ(lines[2], "--generic=socket,out,60,127.0.0.1,6502,udp,vrek");
    ASSERT_TRUE(lines[1].starts_with("--data=/"));
    // Drops the 7 characters of "--data=" and keeps the slash that makes the path absolute.
    std::filesystem::path data = lines[1].substr(7);
    EXPECT_TRUE(std::filesystem::exists(data / "Protocol" / "vrek.xml"));
    for (int i : {3, 4}) {
        ASSERT_TRUE(lines[i].starts_with("--config=/")) << lines[i];
        // "--config=" is 9 characters long; what follows must be a file that exists.
        EXPECT_TRUE(std::filesystem::exists(lines[i].substr(9))) << lines[i];
    }
    // The Nasal module file the config names is ours, in the same tree.
    EXPECT_TRUE(std::filesystem::exists(data / "Nasal" / "vrek.nas"));
}

} // namespace
