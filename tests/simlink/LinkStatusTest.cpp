// The link's connection states as the window hears of them, over real loopback sockets.
#include "simlink/SimLink.h"
#include "simlink/state/LinkState.h"
#include "tests/simlink/LinkFixture.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

TEST_F(LinkTest, RetriesEveryThreeSecondsUntilTheSimulatorComesUp) {
    config.PointAt(UnusedLoopbackPort());
    StartLinkThread();
    ASSERT_TRUE(recorder.WaitForStatus(kNotConnected, 2s));
    const auto started = recorder.Statuses().front().at;

    std::this_thread::sleep_for(4s);
    EXPECT_EQ(recorder.StatusTexts(), std::vector<std::string>{kNotConnected});
    StartSimulator();
    const auto simulatorUp = duration_cast<milliseconds>(LinkRecorder::Clock::now() - started);
    ASSERT_TRUE(recorder.WaitForStatus(kConnected, 10s));

    const auto statuses = recorder.Statuses();
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[1].text, kConnected);
    // Attempts go out 3000 ms apart from the first, so the link connects at the first attempt
    // after the simulator came up, not the moment it came up.
    const double firstAttemptAfter = std::ceil(simulatorUp.count() / 3000.0) * 3000.0;
    const auto connected = duration_cast<milliseconds>(statuses[1].at - started);
    EXPECT_GE(firstAttemptAfter, 6000.0);
    EXPECT_NEAR(static_cast<double>(connected.count()), firstAttemptAfter, 700.0);
}

TEST_F(LinkTest, EndingWhileStillConnectingIsPromptAndOpensNothing) {
    config.PointAt(UnusedLoopbackPort());
    StartLinkThread();
    ASSERT_TRUE(recorder.WaitForStatus(kNotConnected, 2s));
    std::this_thread::sleep_for(300ms); // the first attempt has failed: the link is waiting

    const auto before = LinkRecorder::Clock::now();
    StopLinkThread();
    const auto took = LinkRecorder::Clock::now() - before;

    EXPECT_LT(took, 1s);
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
