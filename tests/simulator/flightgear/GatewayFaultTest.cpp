// vrek-sim as a FlightGear gateway with a client connected, against a fake fgfs that starts
// after vrek-sim, is killed mid-approach, drops its props connection while its lines go on, and
// hangs (stopped) and resumes: vrek-sim says each
// in its events, serves nothing while no line comes, serves again once lines come, and the
// client sees a quit only when vrek-sim itself ends.
#include "tests/simulator/flightgear/FakeFgfs.h"
#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>

namespace {

using namespace std::chrono_literals;
using vrektest::IsEvent;

constexpr std::uint32_t kVisualFrame = 2;

class GatewayFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.started());
        ASSERT_TRUE(vrektest::OpenClient(client, packets));
        ASSERT_TRUE(client.Send(packets.AddToDataDefinition(0, "PLANE ALT ABOVE GROUND", "Feet")));
        ASSERT_TRUE(client.Send(packets.RequestDataOnSimObject(0, 0, 0, kVisualFrame)));
    }

    void StartFgfs() {
        fgfs = std::make_unique<fgtest::FakeFgfs>(propsPort, streamPort);
        ASSERT_TRUE(fgfs->listening()) << "the props port was taken meanwhile";
    }

    // True when `count` samples come, each within 5 s.
    bool SamplesFlow(int count = 10) {
        for (int i = 0; i < count; ++i) {
            if (!client.ReceiveId(vrektest::kRecvSimObjectData, 5s)) {
                return false;
            }
        }
        return true;
    }

    // Nothing is served and no quit comes while fgfs gives no line.
    void ServesNothingAndStays() {
        // What was on its way before the stall drains first.
        while (client.Receive(300ms)) {
        }
        EXPECT_FALSE(client.Receive(1s)) << "served or quit while FlightGear gave no line";
    }

    bool Said(const std::string& name, const nlohmann::json& fields = nlohmann::json::object(),
              std::size_t from = 0) {
        return sim.WaitFor(IsEvent(name, fields), 10s, from).has_value();
    }

    std::uint16_t propsPort = fgtest::FreePort(SOCK_STREAM);
    std::uint16_t streamPort = fgtest::FreePort(SOCK_DGRAM);
    vrektest::SimProcess sim{{"--flightgear", "127.0.0.1:" + std::to_string(propsPort),
                              "--fg-stream", std::to_string(streamPort)},
                             {},
                             vrektest::SimFlight::Flying};
    vrektest::RawClient client{sim.port()};
    vrektest::PacketBuilder packets;
    std::unique_ptr<fgtest::FakeFgfs> fgfs;
};

TEST_F(GatewayFaults, FgfsStartedAfterVrekSim) {
    EXPECT_TRUE(Said("stalled", {{"reason", "no line from FlightGear yet"}}));
    ServesNothingAndStays();
    StartFgfs();
    EXPECT_TRUE(Said("unstalled"));
    EXPECT_TRUE(Said("flightgear_props", {{"state", "connected"}}));
    EXPECT_TRUE(SamplesFlow());
    ASSERT_EQ(sim.Quit(), 0);
    EXPECT_TRUE(client.ReceiveId(vrektest::kRecvQuit)) << "vrek-sim's own end is a quit";
}

TEST_F(GatewayFaults, FgfsKilledMidApproachAndStartedAgain) {
    StartFgfs();
    ASSERT_TRUE(SamplesFlow());
    ASSERT_TRUE(Said("flightgear_props", {{"state", "connected"}}));
    std::size_t before = sim.EventCount();
    fgfs.reset(); // killed: its sockets close, its lines stop
    EXPECT_TRUE(Said("stalled", {{"reason", "no line from FlightGear for 0.5 s"}}, before));
    EXPECT_TRUE(Said("flightgear_props", {{"state", "lost"}}, before));
    ServesNothingAndStays();
    before = sim.EventCount();
    StartFgfs();
    EXPECT_TRUE(Said("unstalled", {}, before));
    EXPECT_TRUE(Said("flightgear_props", {{"state", "connected"}}, before));
    EXPECT_TRUE(SamplesFlow());
    ASSERT_EQ(sim.Quit(), 0);
    EXPECT_TRUE(client.ReceiveId(vrektest::kRecvQuit));
}

// fgfs's props server closes on vrek-sim while the lines go on: noticed, and connected again.
TEST_F(GatewayFaults, PropsConnectionDroppedWhileLinesGoOn) {
    StartFgfs();
    ASSERT_TRUE(SamplesFlow());
    ASSERT_TRUE(Said("flightgear_props", {{"state", "connected"}}));
    const std::size_t before = sim.EventCount();
    fgfs->props().DropConnection();
    EXPECT_TRUE(Said("flightgear_props", {{"state", "lost"}}, before));
    EXPECT_TRUE(Said("flightgear_props", {{"state", "connected"}}, before));
    EXPECT_TRUE(SamplesFlow());
    ASSERT_EQ(sim.Quit(), 0);
    EXPECT_TRUE(client.ReceiveId(vrektest::kRecvQuit));
}

TEST_F(GatewayFaults, FgfsHungAndResumed) {
    StartFgfs();
    ASSERT_TRUE(SamplesFlow());
    std::size_t before = sim.EventCount();
    fgfs->Stop(true);
    EXPECT_TRUE(Said("stalled", {}, before));
    ServesNothingAndStays();
    before = sim.EventCount();
    fgfs->Stop(false);
    EXPECT_TRUE(Said("unstalled", {}, before));
    EXPECT_TRUE(SamplesFlow());
    EXPECT_FALSE(sim.WaitFor(IsEvent("flightgear_props", {{"state", "lost"}}), 0ms))
        << "a stopped fgfs keeps its connection";
    ASSERT_EQ(sim.Quit(), 0);
    EXPECT_TRUE(client.ReceiveId(vrektest::kRecvQuit));
}

struct FreezeCase {
    const char* name;
    fgtest::Freeze freeze;
    const char* reason;
};

class GatewayFreezes : public GatewayFaults, public ::testing::WithParamInterface<FreezeCase> {};

// fgfs paused, or its flight-model clock stopped, while it renders on: the simulator is paused
// for the client (nothing served, no stall), and serves again once the model runs.
TEST_P(GatewayFreezes, FgfsFrozenPausesTheSimulatorUntilItsFlightModelRuns) {
    StartFgfs();
    ASSERT_TRUE(SamplesFlow());
    std::size_t before = sim.EventCount();
    fgfs->SetFreeze(GetParam().freeze);
    EXPECT_TRUE(Said("paused", {{"source", "flightgear"}, {"reason", GetParam().reason}}, before));
    ServesNothingAndStays();
    EXPECT_FALSE(sim.WaitFor(IsEvent("stalled"), 0ms, before)) << "its lines still come";
    before = sim.EventCount();
    fgfs->SetFreeze(fgtest::Freeze::None);
    EXPECT_TRUE(Said("resumed", {{"source", "flightgear"}}, before));
    EXPECT_TRUE(SamplesFlow());
    ASSERT_EQ(sim.Quit(), 0);
    EXPECT_TRUE(client.ReceiveId(vrektest::kRecvQuit));
}

INSTANTIATE_TEST_SUITE_P(
    Gateway, GatewayFreezes,
    ::testing::Values(FreezeCase{"Paused", fgtest::Freeze::Paused, "FlightGear is paused"},
                      FreezeCase{"ClockStopped", fgtest::Freeze::ClockStopped,
                                 "FlightGear's flight-model clock stands still"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
