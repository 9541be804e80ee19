// vrek-sim's X-Plane options: X-Plane on this machine by default, another only when asked for,
// and what cannot go with --xplane refused with the reason.
#include "simulator/Options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds the argument list a program's main would get. The program name goes in before the
// pointers are taken, because inserting can move the strings; the pointers are good only while
// args lives, that is, during the call.
simulator::ParsedOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "vrek-sim");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    return simulator::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(XPlaneOptions, LoopbackByDefaultAnotherHostOnlyWhenAskedFor) {
    struct Case {
        std::vector<std::string> args;
        const char* error; // null: taken
    } cases[] = {
        {{"--xplane", "127.0.0.1"}, nullptr},
        {{"--xplane", "localhost:49010"}, nullptr},
        {{"--xplane", "127.0.0.2:49000"}, nullptr},
        {{"--xplane", "192.168.1.20"}, "--xplane-remote"},
        {{"--xplane", "192.168.1.20:49000", "--xplane-remote"}, nullptr},
        {{"--xplane", "xplane-pc"}, "IPv4 address or localhost"},
        {{"--xplane", "127.0.0.1:0"}, "port number"},
        {{"--xplane", "127.0.0.1:70000"}, "port number"},
        {{"--xplane"}, "needs HOST[:PORT]"},
        {{"--xplane-remote"}, "goes with --xplane"},
        {{"--xplane", "127.0.0.1", "--pilot", "smooth"}, "built-in flight model"},
        {{"--xplane", "127.0.0.1", "--rate", "2"}, "built-in flight model"},
        {{"--xplane", "127.0.0.1", "--flightgear", "127.0.0.1:5401", "--fg-stream", "5502"},
         "choose one"},
    };
    for (const Case& c : cases) {
        simulator::ParsedOptions parsed = Parse(c.args);
        // Only the first two arguments are shown when a case fails, enough to find its row.
        std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        if (c.error == nullptr) {
            EXPECT_EQ(parsed.outcome, simulator::ParseOutcome::Run)
                << shown << ": " << parsed.error;
        } else {
            EXPECT_EQ(parsed.outcome, simulator::ParseOutcome::Error) << shown;
            // Only a piece of the message is compared, so the words around it may change.
            EXPECT_NE(parsed.error.find(c.error), std::string::npos)
                << shown << ": " << parsed.error;
        }
    }
    // The address must come through with its port as typed, along with the remote flag.
    simulator::ParsedOptions remote = Parse({"--xplane", "10.0.0.5:49001", "--xplane-remote"});
    EXPECT_EQ(remote.options.xplane.address, "10.0.0.5:49001");
    EXPECT_TRUE(remote.options.xplane.remote);
}

} // namespace
