// The simulator's life: every way of quitting tells every client, the client limit, bad
// command lines on standard input, standard input from a file, and the command line itself.
#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vrektest {
namespace {

struct QuitCase {
    const char* what;
    std::function<void(SimProcess&)> quit;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.what;
}

class Quitting : public ::testing::TestWithParam<QuitCase> {};

TEST_P(Quitting, TellsEveryClientAndExitsCleanly) {
    SimProcess sim{{"--frozen"}};
    ASSERT_TRUE(sim.started());
    std::vector<std::unique_ptr<RawClient>> clients;
    for (std::uint32_t protocol : {2u, 3u, 4u}) {
        clients.push_back(std::make_unique<RawClient>(sim.port()));
        PacketBuilder packets(protocol);
        ASSERT_TRUE(OpenClient(*clients.back(), packets));
    }
    GetParam().quit(sim);
    for (std::uint32_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(i);
        auto quit = clients[i]->Receive();
        ASSERT_TRUE(quit);
        EXPECT_EQ(*quit,
                  (Bytes{12, 0, 0, 0, static_cast<std::uint8_t>(2 + i), 0, 0, 0, 3, 0, 0, 0}));
        EXPECT_TRUE(clients[i]->WaitClosed());
    }
    EXPECT_EQ(sim.WaitExit(5s), 0);
    EXPECT_TRUE(sim.WaitForCount(IsEvent("close"), 3, 1s));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Quitting,
    ::testing::Values(QuitCase{"quit",
                               [](SimProcess& s) {
                                   s.Send({{"cmd", "quit"}});
                               }},
                      QuitCase{"SIGTERM", [](SimProcess& s) { s.Signal(SIGTERM); }},
                      QuitCase{"SIGINT", [](SimProcess& s) { s.Signal(SIGINT); }},
                      QuitCase{"EndOfInput", [](SimProcess& s) { s.CloseStdin(); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ClientLimit, SixtyFourClientsAreServedAndOneMoreIsTurnedAway) {
    SimProcess sim{{"--frozen"}};
    ASSERT_TRUE(sim.started());
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 64; ++i) {
        clients.push_back(std::make_unique<RawClient>(sim.port()));
        PacketBuilder packets;
        ASSERT_TRUE(OpenClient(*clients.back(), packets)) << "client " << i + 1;
    }
    RawClient extra(sim.port());
    PacketBuilder extraPackets;
    extra.Send(extraPackets.Open("one too many"));
    EXPECT_FALSE(extra.ReceiveId(kRecvOpen, 1s));
    EXPECT_TRUE(extra.WaitClosed());

    clients.front().reset();
    ASSERT_TRUE(sim.WaitFor(IsEvent("close", {{"client", 1}}), 5s));
    RawClient later(sim.port());
    PacketBuilder laterPackets;
    EXPECT_TRUE(OpenClient(later, laterPackets));
}

TEST(CommandInput, BadLinesAreReportedAndChangeNothing) {
    SimProcess sim{{"--frozen"}};
    ASSERT_TRUE(sim.started());
    RawClient client(sim.port());
    PacketBuilder packets;
    ASSERT_TRUE(OpenClient(client, packets));
    for (const char* line :
         {"not json", "[1,2]", "{\"input\":\"ctrl+shift+A\"}", "{\"cmd\":\"fly\"}",
          "{\"cmd\":\"key\"}", "{\"cmd\":\"state\",\"set\":7}",
          "{\"cmd\":\"state\",\"set\":{\"PLANE ALTITUDE\":500,\"NO SUCH\":1}}",
          "{\"cmd\":\"state\",\"set\":{\"PLANE ALTITUDE\":\"high\"}}"}) {
        ASSERT_TRUE(sim.SendLine(line));
    }
    EXPECT_TRUE(sim.WaitForCount(IsEvent("error"), 8, 5s));

    ASSERT_TRUE(client.Send(packets.AddToDataDefinition(1, "PLANE ALTITUDE", "Feet")));
    ASSERT_TRUE(client.Send(packets.RequestDataOnSimObject(1, 1, 0, 1)));
    auto m = client.ReceiveId(kRecvSimObjectData);
    ASSERT_TRUE(m);
    EXPECT_EQ(F64At(*m, 40), 0.0);
    EXPECT_EQ(sim.Quit(), 0);
}

// A file (or /dev/null) as standard input is always ready to read, where a terminal or a pipe
// is waited on: its lines are commands all the same, and its end ends the simulator.
TEST(CommandInput, AFileAsStandardInputIsReadToItsEnd) {
    const TempFolder folder;
    const std::string commands = folder.Write("commands", "not json\n{\"cmd\":\"fly\"}\n");
    for (const std::string& input : {commands, std::string("/dev/null")}) {
        SCOPED_TRACE(input);
        ChildProcess child({"/bin/sh", "-c", "exec \"$0\" --frozen --headless --port 0 <\"$1\"",
                            SimProcess::DefaultPath(), input});
        EXPECT_EQ(child.WaitExit(5s), 0) << "vrek-sim went on after its input ended";
        ASSERT_TRUE(child.WaitForOutputEnd(5s));
        std::size_t errors = 0;
        for (const std::string& line : child.Lines()) {
            errors += nlohmann::json::parse(line, nullptr, false).value("event", "") == "error";
        }
        EXPECT_EQ(errors, input == commands ? 2u : 0u);
    }
}

struct CommandLineCase {
    std::vector<std::string> args;
    int exitCode;
    const char* firstLine; // the start of standard output's first line, or "" for none
};

TEST(CommandLine, OptionsAreCheckedBeforeAnythingStarts) {
    const std::vector<CommandLineCase> cases{
        {{"--bogus"}, 2, ""},
        {{"--port"}, 2, ""},
        {{"--port", "70000"}, 2, ""},
        {{"--port", "12ab"}, 2, ""},
        {{"--help"}, 0, "usage: vrek-sim"},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        std::vector<std::string> argv{SimProcess::DefaultPath()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ChildProcess child(argv);
        EXPECT_EQ(child.WaitExit(5s), c.exitCode);
        ASSERT_TRUE(child.WaitForOutputEnd(5s));
        auto lines = child.Lines();
        if (std::string(c.firstLine).empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_FALSE(lines.empty());
            EXPECT_TRUE(lines.front().starts_with(c.firstLine)) << lines.front();
        }
    }
}

TEST(CommandLine, APortInUseEndsWithAnError) {
    SimProcess first{{"--frozen"}};
    ASSERT_TRUE(first.started());
    ChildProcess second({SimProcess::DefaultPath(), "--port", std::to_string(first.port())});
    EXPECT_EQ(second.WaitExit(5s), 1);
}

} // namespace
} // namespace vrektest
