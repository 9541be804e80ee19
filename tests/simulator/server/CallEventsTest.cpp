// Every client packet the simulator serves is reported as one "call" event carrying each of
// its arguments, in the order the packets came.
#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"
#include "tests/support/SimProcess.h"

#include <functional>
#include <gtest/gtest.h>

namespace vrektest {
namespace {

using nlohmann::json;

constexpr std::uint32_t kUnused = 0xFFFFFFFFu;

struct CallCase {
    const char* what;
    std::function<Bytes(PacketBuilder&)> packet;
    json expected; // without event, client and send_id
};

const PlacementRecord kPlacement{37.4625, 126.4392, 2540.0, -2.5, 0.5, 334.0, 0, 160};

std::vector<CallCase> Cases() {
    return {
        {"a datum with units",
         [](PacketBuilder& p) { return p.AddToDataDefinition(2, "GROUND VELOCITY", "Knots"); },
         {{"op", "AddToDataDefinition"},
          {"define", 2},
          {"datum", "GROUND VELOCITY"},
          {"units", "Knots"},
          {"type", 4},
          {"epsilon", 0.0},
          {"datum_id", kUnused}}},
        {"a datum without units",
         [](PacketBuilder& p) {
             return p.AddToDataDefinition(0, "Initial Position", std::nullopt, 12);
         },
         {{"op", "AddToDataDefinition"},
          {"define", 0},
          {"datum", "Initial Position"},
          {"units", nullptr},
          {"type", 12},
          {"epsilon", 0.0},
          {"datum_id", kUnused}}},
        {"a datum with epsilon and id",
         [](PacketBuilder& p) {
             return p.AddToDataDefinition(5, "VERTICAL SPEED", "feet per minute", 3, 0.25f, 7);
         },
         {{"op", "AddToDataDefinition"},
          {"define", 5},
          {"datum", "VERTICAL SPEED"},
          {"units", "feet per minute"},
          {"type", 3},
          {"epsilon", 0.25},
          {"datum_id", 7}}},
        {"the trainer's flight request",
         [](PacketBuilder& p) { return p.RequestDataOnSimObject(1, 2, 0, 2, 0, 30, 0, 0); },
         {{"op", "RequestDataOnSimObject"},
          {"request", 1},
          {"define", 2},
          {"object", 0},
          {"period", 2},
          {"flags", 0},
          {"origin", 30},
          {"interval", 0},
          {"limit", 0}}},
        {"a request with every argument set",
         [](PacketBuilder& p) { return p.RequestDataOnSimObject(9, 5, 0, 4, 2, 3, 1, 6); },
         {{"op", "RequestDataOnSimObject"},
          {"request", 9},
          {"define", 5},
          {"object", 0},
          {"period", 4},
          {"flags", 2},
          {"origin", 3},
          {"interval", 1},
          {"limit", 6}}},
        {"a placement",
         [](PacketBuilder& p) {
             return p.SetDataOnSimObject(0, 0, 0, 0, 56, PlacementBytes(kPlacement));
         },
         {{"op", "SetDataOnSimObject"},
          {"define", 0},
          {"object", 0},
          {"flags", 0},
          {"count", 0},
          {"unit_size", 56},
          {"position",
           {{"Latitude", 37.4625},
            {"Longitude", 126.4392},
            {"Altitude", 2540.0},
            {"Pitch", -2.5},
            {"Bank", 0.5},
            {"Heading", 334.0},
            {"OnGround", 0},
            {"Airspeed", 160}}}}},
        {"a write of plain values",
         [](PacketBuilder& p) { return p.SetDataOnSimObject(2, 0, 0, 1, 8, Bytes(8, 0)); },
         {{"op", "SetDataOnSimObject"},
          {"define", 2},
          {"object", 0},
          {"flags", 0},
          {"count", 1},
          {"unit_size", 8}}},
        {"a client event",
         [](PacketBuilder& p) { return p.MapClientEventToSimEvent(1, "My.CTRLSHIFTA"); },
         {{"op", "MapClientEventToSimEvent"}, {"event_id", 1}, {"name", "My.CTRLSHIFTA"}}},
        {"the trainer's input event",
         [](PacketBuilder& p) { return p.MapInputEventToClientEvent(0, "ctrl+shift+A", 1); },
         {{"op", "MapInputEventToClientEvent"},
          {"group", 0},
          {"input", "ctrl+shift+A"},
          {"down_event", 1},
          {"down_value", 0},
          {"up_event", kUnused},
          {"up_value", 0},
          {"maskable", 0}}},
        {"an input event with every argument set",
         [](PacketBuilder& p) {
             return p.MapInputEventToClientEvent(4, "Ctrl+Shift+L", 5, 6, 7, 8, 1);
         },
         {{"op", "MapInputEventToClientEvent"},
          {"group", 4},
          {"input", "Ctrl+Shift+L"},
          {"down_event", 5},
          {"down_value", 6},
          {"up_event", 7},
          {"up_value", 8},
          {"maskable", 1}}},
        {"an input group switched on",
         [](PacketBuilder& p) { return p.SetInputGroupState(3, 1); },
         {{"op", "SetInputGroupState"}, {"group", 3}, {"state", 1}}},
        {"a notification group",
         [](PacketBuilder& p) { return p.AddClientEventToNotificationGroup(6, 1, 1); },
         {{"op", "AddClientEventToNotificationGroup"},
          {"group", 6},
          {"event_id", 1},
          {"maskable", 1}}},
        {"a text",
         [](PacketBuilder& p) { return p.Text(1, 45.0f, 2, "Vertical Speed 120 Perfect!"); },
         {{"op", "Text"},
          {"type", 1},
          {"seconds", 45.0},
          {"event_id", 2},
          {"text", "Vertical Speed 120 Perfect!"}}},
        {"global weather",
         [](PacketBuilder& p) { return p.WeatherSetModeGlobal(); },
         {{"op", "WeatherSetModeGlobal"}}},
        {"a METAR",
         [](PacketBuilder& p) {
             return p.WeatherSetObservation(1, "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992");
         },
         {{"op", "WeatherSetObservation"},
          {"seconds", 1},
          {"metar", "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992"}}},
    };
}

class CallEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.started());
        ASSERT_TRUE(OpenClient(client, packets));
    }
    SimProcess sim{{"--frozen"}};
    RawClient client{sim.port()};
    PacketBuilder packets;
};

TEST_F(CallEvents, EachPacketGivesOneCallWithAllItsArgumentsInOrder) {
    std::vector<Bytes> sent;
    std::vector<json> expected;
    for (const CallCase& c : Cases()) {
        sent.push_back(c.packet(packets));
        json e = c.expected;
        e["event"] = "call";
        e["client"] = 1;
        e["send_id"] = packets.lastSendId();
        expected.push_back(e);
    }
    ASSERT_TRUE(client.SendAll(sent));
    ASSERT_TRUE(sim.WaitForCount(IsEvent("call"), expected.size(), 5s));

    std::vector<json> calls;
    for (const json& e : sim.Events()) {
        if (IsEvent("call")(e)) {
            calls.push_back(e);
        }
    }
    ASSERT_EQ(calls.size(), expected.size());
    auto cases = Cases();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(calls[i], expected[i]);
    }
}

TEST_F(CallEvents, ATextIsAnsweredAsDisplayed) {
    ASSERT_TRUE(client.Send(packets.Text(1, 45.0f, 2, "report")));
    auto answer = client.ReceiveId(kRecvEvent);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->size(), 24u);
    EXPECT_EQ(U32At(*answer, 4), 3u); // the client's protocol
    EXPECT_EQ(U32At(*answer, 12), kUnused);
    EXPECT_EQ(U32At(*answer, 16), 2u);
    EXPECT_EQ(U32At(*answer, 20), 0x10000u);
}

TEST_F(CallEvents, TextsThatAreNotUtf8StillGiveAnEvent) {
    ASSERT_TRUE(client.Send(packets.Text(1, 5.0f, 2, "Cr\xe8me")));
    auto call = sim.WaitFor(IsEvent("call", {{"op", "Text"}}), 5s);
    ASSERT_TRUE(call);
    EXPECT_EQ((*call)["text"], "Cr\xef\xbf\xbdme");
}

} // namespace
} // namespace vrektest
