// The link's connection states as the window hears of them, over real loopback sockets.
#include "simlink/LinkState.h"
#include "simlink/SimLink.h"
#include "tests/platform/simconnect/FakeServer.h"
#include "tests/simlink/LinkFixture.h"
#include "tests/simlink/RefusingServer.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;

double Milliseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

TEST_F(LinkTest, RetriesEveryThreeSecondsUntilTheSimulatorComesUp) {
    RefusingServer refusing;
    config.PointAt(refusing.port());
    StartLinkThread();
    ASSERT_TRUE(refusing.WaitForAttempts(3, 8s));
    const auto attempts = refusing.Attempts();
    EXPECT_EQ(recorder.StatusTexts(), std::vector<std::string>{kNotConnected});
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_NEAR(Milliseconds(attempts[i] - attempts[i - 1]), 3000.0, 300.0) << "gap " << i;
    }

    StartSimulator();
    ASSERT_TRUE(recorder.WaitForStatus(kConnected, 5s));
    const auto statuses = recorder.Statuses();
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[1].text, kConnected);
    // The simulator came up within the gap, so the next attempt after the refused ones opens.
    EXPECT_NEAR(Milliseconds(statuses[1].at - refusing.Attempts().back()), 3000.0, 700.0);
    EXPECT_LE(Milliseconds(statuses[0].at - attempts[0]), 0.0) << "NOT connected comes first";
}

TEST_F(LinkTest, EndingWhileStillConnectingIsPromptAndOpensNothing) {
    RefusingServer refusing;
    config.PointAt(refusing.port());
    StartLinkThread();
    ASSERT_TRUE(refusing.WaitForAttempts(1, 2s));
    std::this_thread::sleep_for(200ms); // the attempt has failed: the link waits to retry

    const auto before = LinkRecorder::Clock::now();
    StopLinkThread();
    const auto took = LinkRecorder::Clock::now() - before;

    EXPECT_LT(took, 1s);
    EXPECT_EQ(recorder.StatusTexts(), std::vector<std::string>{kNotConnected});
    EXPECT_FALSE(g_bConnected.load());
}

TEST_F(LinkTest, EndingWhileTheOpenWaitsForAnAnswerIsPrompt) {
    // It reads what the client sends and never answers; the connection is held.
    simconnect_test::FakeServer::Options neverAnswers;
    neverAnswers.answerOpen = false;
    simconnect_test::FakeServer silent(neverAnswers);
    config.PointAt(silent.port());
    StartLinkThread();
    // The open has gone out: the link now waits for an answer that never comes.
    ASSERT_FALSE(silent.WaitForPackets(1, 5s).empty());
    ASSERT_FALSE(silent.WaitForClientGone(0ms));

    const auto before = LinkRecorder::Clock::now();
    StopLinkThread();
    const auto took = LinkRecorder::Clock::now() - before;

    // Far inside the open's own bound of several seconds; the server held on and said nothing.
    EXPECT_LT(took, 1s) << Milliseconds(took) << " ms";
    EXPECT_EQ(recorder.StatusTexts(), std::vector<std::string>{kNotConnected});
    EXPECT_FALSE(g_bConnected.load());
    EXPECT_TRUE(silent.WaitForClientGone(2s)) << "the abandoned open leaves no socket behind";
}

TEST_F(LinkTest, AnUnknownSimulatorNameKeepsTheLinkUnconnectedUntilTheFileIsMended) {
    StartSimulator({"--as", "msfs2024"});
    vrektest::PointClientAt(config.Path(), sim->port(), "MSFS2030");
    StartLinkThread();
    ASSERT_TRUE(recorder.WaitForStatus(kNotConnected, 2s));
    std::this_thread::sleep_for(3500ms); // longer than one retry interval: refused again
    EXPECT_FALSE(sim->WaitFor(vrektest::IsEvent("open"), 1ms)) << "it spoke another protocol";
    EXPECT_FALSE(g_bConnected.load());

    vrektest::PointClientAt(config.Path(), sim->port(), "MSFS2024");
    ASSERT_TRUE(recorder.WaitForStatus(kConnected, 5s));
    auto open = sim->WaitFor(vrektest::IsEvent("open"), 1s);
    ASSERT_TRUE(open);
    EXPECT_EQ((*open)["protocol"], 6);
    EXPECT_EQ((*open)["version"], "12.2.282174.999");
    EXPECT_EQ(recorder.StatusTexts(), (std::vector<std::string>{kNotConnected, kConnected}));
}

TEST_F(LinkTest, WithoutTheKeyASimulatorThatRefusesProtocolThreeLeavesItUnconnected) {
    StartSimulator({"--as", "msfs2024"});
    StartLinkThread();
    auto refused = sim->WaitFor(vrektest::IsEvent("exception", {{"exception", 5}}), 5s);
    ASSERT_TRUE(refused) << "no VERSION_MISMATCH for the open at protocol 3";
    EXPECT_FALSE(sim->WaitFor(vrektest::IsEvent("open"), 1ms));
    EXPECT_EQ(recorder.StatusTexts(), std::vector<std::string>{kNotConnected});
    EXPECT_FALSE(g_bConnected.load());
}

enum class LinkEnd { SimulatorQuits, SimulatorKilled, WindowCloses };

struct EndCase {
    const char* name;
    LinkEnd end;
};

class LinkEndTest : public LinkTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LinkEndTest, TheStatusesArriveInOrderAndTheLinkEndsDisconnected) {
    StartConnected();
    EXPECT_TRUE(WaitUntil([] { return g_bConnected.load(); }, 1s));

    switch (GetParam().end) {
    case LinkEnd::SimulatorQuits:
        sim->Send({{"cmd", "quit"}});
        break;
    case LinkEnd::SimulatorKilled:
        sim->Signal(SIGKILL);
        break;
    case LinkEnd::WindowCloses:
        g_bQuit.store(true);
        break;
    }
    ASSERT_TRUE(recorder.WaitForStatus(kDisconnected, 5s));
    StopLinkThread();

    EXPECT_EQ(recorder.StatusTexts(),
              (std::vector<std::string>{kNotConnected, kConnected, kDisconnected}));
    EXPECT_FALSE(g_bConnected.load());
    EXPECT_EQ(GetStatusText(), kDisconnected);
    if (GetParam().end == LinkEnd::WindowCloses) {
        EXPECT_TRUE(sim->WaitFor(vrektest::IsEvent("close"), 2s)) << "the link made no close";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, LinkEndTest,
                         ::testing::Values(EndCase{"SimulatorQuits", LinkEnd::SimulatorQuits},
                                           EndCase{"SimulatorKilled", LinkEnd::SimulatorKilled},
                                           EndCase{"WindowCloses", LinkEnd::WindowCloses}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LinkTest, TheConnectionIsNotMadeAgainAfterItEnded) {
    StartConnected();
    sim->Quit();
    ASSERT_TRUE(recorder.WaitForStatus(kDisconnected, 5s));

    StartSimulator();
    std::this_thread::sleep_for(3500ms); // longer than one retry interval
    EXPECT_FALSE(sim->WaitFor(vrektest::IsEvent("open"), 1ms));
    EXPECT_EQ(recorder.StatusTexts().back(), kDisconnected);
}

} // namespace
