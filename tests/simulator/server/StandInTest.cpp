// vrek-sim standing in for each simulator (--as), one session in this process: the protocols
// each accepts, the input mapping's newer form where it exists, and on MSFS the on-screen text
// and weather taken with no effect.
#include "simulator/server/StandIn.h"

#include "platform/simconnect/protocol/PacketFramer.h"
#include "simulator/server/ClientSession.h"
#include "tests/simulator/server/LoggedEvents.h"
#include "tests/simulator/server/TestPackets.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vrektest {
namespace {

// Feeds hand-built packets straight into a ClientSession and checks what the session queues, logs
// and leaves in the world. StandInSession ties the steps together: Send frames the bytes and hands
// whole packets over, Take drains the queued messages, and Count looks through the log. A session
// has to be opened first, and tests that judge a later call drain the open reply beforehand so
// that only newer messages are compared.
constexpr std::uint32_t kVersionMismatch = 5;
constexpr std::uint32_t kUnrecognizedId = 3;
constexpr std::uint32_t kMapInputEx1 = 0x4D;

class StandInSession {
public:
    explicit StandInSession(const char* as, std::uint32_t protocol) : packets(protocol) {
        world.standIn = simulator::server::FindStandIn(as);
    }

    void Send(const Bytes& packet) {
        framer_.Append(packet);
        std::span<const std::uint8_t> whole;
        // Any status other than Packet ends the loop without a test failure, so bytes the framer
        // does not release show up only as a missing reply or log entry.
        while (framer_.Next(whole) == wire::PacketFramer::Status::Packet) {
            session.HandlePacket(whole);
        }
    }
    // The ids of the messages queued since the last call, and the first word of each body.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Take() {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> messages;
        // The exchange leaves the session's queue empty, which is what makes the next Take return
        // only newer messages.
        Bytes out = std::exchange(session.output(), {});
        // The first word of a message is its length and carries the walk to the next one: after a
        // 24-byte message the second is read at 24. The id sits at offset 8 and the body starts at
        // 12, so a message needs at least 16 bytes to be listed.
        for (std::size_t at = 0; at + 16 <= out.size(); at += U32At(out, at)) {
            messages.emplace_back(U32At(out, at + 8), U32At(out, at + 12));
        }
        return messages;
    }
    std::size_t Count(const std::string& event, const std::string& op) {
        std::size_t n = 0;
        for (const nlohmann::json& e : events.All()) {
            // Every logged event must have an "event" key, because a const json cannot add a
            // missing one; "op" is optional and falls back to an empty string.
            n += e["event"] == event && e.value("op", "") == op ? 1 : 0;
        }
        return n;
    }

    LoggedEvents events;
    simulator::server::SimWorld world;
    // Must stay below events and world: members are built in declaration order, and this one takes
    // both.
    simulator::server::ClientSession session{1, world, events.Log()};
    PacketBuilder packets;

private:
    wire::PacketFramer framer_{wire::kClientPacketBounds};
};

struct ProtocolCase {
    const char* as;
    std::uint32_t protocol;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProtocolCase; failures then name the case instead of dumping its bytes.
void PrintTo(const ProtocolCase& c, std::ostream* os) {
    *os << "--as " << c.as << ", protocol " << c.protocol;
}

class StandInProtocols : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(StandInProtocols, OpensAtItsOwnProtocolsAndRefusesTheOthers) {
    const ProtocolCase& c = GetParam();
    StandInSession s(c.as, c.protocol);
    ASSERT_NE(s.world.standIn, nullptr);
    s.Send(s.packets.Open("Vrek1"));
    auto replies = s.Take();
    ASSERT_EQ(replies.size(), 1u);
    if (c.accepted) {
        EXPECT_EQ(replies[0].first, kRecvOpen);
        EXPECT_TRUE(s.session.opened());
    } else {
        // The first body word of an exception is its code, so one pair checks both the message
        // kind and the reason.
        EXPECT_EQ(replies[0], std::make_pair(kRecvException, kVersionMismatch));
        EXPECT_TRUE(s.session.wantsClose());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandInProtocols,
    ::testing::Values(ProtocolCase{"fsx", 2, true}, ProtocolCase{"fsx", 4, true},
                      ProtocolCase{"fsx", 5, false}, ProtocolCase{"p3d", 2, true},
                      ProtocolCase{"p3d", 4, true}, ProtocolCase{"p3d", 5, false},
                      ProtocolCase{"msfs2020", 3, false}, ProtocolCase{"msfs2020", 4, true},
                      ProtocolCase{"msfs2020", 5, true}, ProtocolCase{"msfs2020", 6, false},
                      ProtocolCase{"msfs2024", 3, false}, ProtocolCase{"msfs2024", 4, true},
                      ProtocolCase{"msfs2024", 5, true}, ProtocolCase{"msfs2024", 6, true},
                      ProtocolCase{"msfs2024", 7, false}));

struct RetiredCase {
    const char* as;
    std::uint32_t protocol;
    bool retired; // text and weather have no effect there
};

class RetiredCalls : public ::testing::TestWithParam<RetiredCase> {};

TEST_P(RetiredCalls, TextAndWeatherHaveAnEffectOnlyWhereTheSimulatorStillHasThem) {
    const RetiredCase& c = GetParam();
    StandInSession s(c.as, c.protocol);
    s.Send(s.packets.Open("Vrek1"));
    s.Take();
    s.Send(s.packets.Text(1, 45.0f, 2, "Perfect! Great! Okay"));
    s.Send(s.packets.WeatherSetModeGlobal());
    s.Send(s.packets.WeatherSetObservation(1, "GLOB 0000Z 27015KT 10SM SKC 15/05 A2992"));

    auto replies = s.Take();
    // Each call is logged once as "call" in either case; a retired one gets a second "no_effect"
    // entry.
    for (const char* op : {"Text", "WeatherSetModeGlobal", "WeatherSetObservation"}) {
        EXPECT_EQ(s.Count("call", op), 1u) << op;
        EXPECT_EQ(s.Count("no_effect", op), c.retired ? 1u : 0u) << op;
    }
    if (c.retired) {
        EXPECT_TRUE(replies.empty()) << "a text that is never shown is never answered";
        EXPECT_TRUE(s.world.texts.empty()) << "the window would show it";
        EXPECT_FALSE(s.world.weather.globalMode);
        EXPECT_TRUE(s.world.weather.metar.empty());
    } else {
        // The list has exactly one entry, so this also checks that neither weather call queues a
        // reply.
        EXPECT_EQ(replies, (decltype(replies){{kRecvEvent, 0xFFFFFFFFu}}));
        ASSERT_EQ(s.world.texts.size(), 1u);
        EXPECT_EQ(s.world.texts[0].text, "Perfect! Great! Okay");
        EXPECT_TRUE(s.world.weather.globalMode);
        EXPECT_EQ(s.world.weather.metar, "GLOB 0000Z 27015KT 10SM SKC 15/05 A2992");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RetiredCalls,
                         ::testing::Values(RetiredCase{"fsx", 3, false},
                                           RetiredCase{"p3d", 4, false},
                                           RetiredCase{"msfs2020", 5, true},
                                           RetiredCase{"msfs2024", 6, true}),
                         [](const auto& info) { return std::string(info.param.as); });

// The same mapping sent as 0x4D: the hot key where the form exists, an unknown call below it.
Bytes MapInputEx1(PacketBuilder& packets) {
    Bytes packet = packets.MapInputEventToClientEvent(6, "ctrl+shift+A", 11, 7);
    // Only the low byte of the little-endian type word changes; the rest of the packet stays as
    // the builder laid it out.
    packet[8] = kMapInputEx1;
    return packet;
}

TEST(StandInInputMapping, TheNewerFormMapsTheHotKeyFromProtocolFive) {
    StandInSession s("msfs2024", 6);
    s.Send(s.packets.Open("Vrek1"));
    s.Send(MapInputEx1(s.packets));
    s.Send(s.packets.SetInputGroupState(6, 1));
    s.Take();
    // The mapping was sent with a capital A, so this also checks that letter case does not matter.
    s.session.PressInput("ctrl+shift+a");
    auto events = s.Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, kRecvEvent);
    EXPECT_EQ(s.Count("call", "MapInputEventToClientEvent_EX1"), 1u);
}

TEST(StandInInputMapping, TheNewerFormIsUnknownBelowProtocolFive) {
    // The simulator is the same as in the test above, so the difference comes from the session's
    // protocol alone.
    StandInSession s("msfs2024", 4);
    s.Send(s.packets.Open("Vrek1"));
    s.Take();
    s.Send(MapInputEx1(s.packets));
    // The Take inside decltype is never evaluated, so the queue is drained only once.
    EXPECT_EQ(s.Take(), (decltype(s.Take()){{kRecvException, kUnrecognizedId}}));
}

} // namespace
} // namespace vrektest
