// One client session in this process: client packets cut from a byte stream by the framer, as
// the server's socket side feeds them, and the answer bytes the session queues for the client.
#include "platform/simconnect/protocol/PacketFramer.h"
#include "simulator/EventLog.h"
#include "simulator/server/ClientSession.h"
#include "tests/simulator/server/TestPackets.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vrektest {
namespace {

// Expected bytes of an exception answer: six 32-bit words, 24 bytes in all, in the order size,
// protocol, receive id 1, exception code, send id of the refused packet, and 0xFFFFFFFF.
Bytes Exception(std::uint32_t protocol, std::uint32_t exception, std::uint32_t sendId) {
    Bytes b;
    for (std::uint32_t v : {24u, protocol, 1u, exception, sendId, 0xFFFFFFFFu}) {
        // Lowest byte first: the size 24 becomes 18 00 00 00 in hex.
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    return b;
}

class Session : public ::testing::Test {
protected:
    // The stream in pieces of `piece` bytes, each piece's whole packets handed over at once.
    void Feed(const Bytes& stream, std::size_t piece) {
        // `piece` must be above zero, or `at` would stay put and the loop would not end. The last
        // piece is cut to what is left: 10 bytes in sevens go over as 7 and 3.
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            std::size_t n = std::min(piece, stream.size() - at);
            framer_.Append(std::span(stream).subspan(at, n));
            std::span<const std::uint8_t> packet;
            // One piece can complete several packets or none, so the framer is drained until it
            // reports something other than a packet. An unfinished tail stays with it for the next
            // piece.
            while (framer_.Next(packet) == wire::PacketFramer::Status::Packet) {
                session_.HandlePacket(packet);
            }
        }
    }
    // Leaves the session's output empty, so a later check sees just the answers queued since this
    // call.
    Bytes TakeOutput() { return std::exchange(session_.output(), {}); }

    // Opened ahead of log_, which is built from it; world_ and log_ in turn come before session_,
    // which takes both. Members are built in the order declared, so keep it.
    std::FILE* devNull_ = std::fopen("/dev/null", "w");
    simulator::EventLog log_{devNull_};
    simulator::server::SimWorld world_;
    simulator::server::ClientSession session_{1, world_, log_};
    wire::PacketFramer framer_{wire::kClientPacketBounds};

    void TearDown() override { std::fclose(devNull_); }
};

struct OpenCase {
    const char* name;
    std::uint32_t protocol;
    std::size_t piece; // bytes per read
    bool opened;
};

class SessionOpen : public Session, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SessionOpen, AnswersTheOpenInTheClientsProtocolOrRefusesIt) {
    const OpenCase& c = GetParam();
    PacketBuilder packets(c.protocol);
    Feed(packets.Open("Vrek1"), c.piece);
    Bytes out = TakeOutput();
    EXPECT_EQ(session_.opened(), c.opened);
    if (c.opened) {
        ASSERT_EQ(out.size(), 308u);
        EXPECT_EQ(U32At(out, 0), 308u);
        EXPECT_EQ(U32At(out, 4), c.protocol);
        EXPECT_EQ(U32At(out, 8), 2u); // RECV_OPEN
        // The name follows the three header words, at byte 12, and the string is read up to its
        // first zero byte.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data() + 12)), "vrek-sim");
        EXPECT_FALSE(session_.wantsClose());
    } else {
        // VERSION_MISMATCH, answered in the protocol the server speaks at most, then the close.
        ASSERT_EQ(out.size(), 24u);
        // The same layout as Exception() builds: receive id 1, then exception code 5, then send id
        // 1, since the open is the builder's first packet.
        EXPECT_EQ(U32At(out, 8), 1u);
        EXPECT_EQ(U32At(out, 12), 5u);
        EXPECT_EQ(U32At(out, 16), 1u);
        EXPECT_TRUE(session_.wantsClose());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionOpen,
                         ::testing::Values(OpenCase{"Protocol2Whole", 2, 4096, true},
                                           OpenCase{"Protocol3ByteByByte", 3, 1, true},
                                           OpenCase{"Protocol4InSevens", 4, 7, true},
                                           OpenCase{"Protocol5Refused", 5, 4096, false}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Session, ACallBeforeTheOpenIsRefusedAsUnopenedAndTheOpenStillWorks) {
    PacketBuilder packets(3);
    Bytes stream = packets.SetInputGroupState(0, 1);
    Feed(stream, stream.size());
    EXPECT_EQ(TakeOutput(), Exception(3, 4, 1)); // UNOPENED, in the packet's protocol
    EXPECT_FALSE(session_.opened());
    EXPECT_FALSE(session_.wantsClose());

    // The same session and builder go on, so this open carries send id 2.
    Feed(packets.Open("Vrek1"), 4096);
    EXPECT_TRUE(session_.opened());
    EXPECT_EQ(U32At(TakeOutput(), 8), 2u);
}

TEST_F(Session, CoalescedCallsAfterTheOpenAreEachAnswered) {
    PacketBuilder packets(3);
    Bytes stream = packets.Open("Vrek1");
    // An empty body under an unknown type id. It is built second and so has send id 2, which the
    // exception must name.
    Bytes unknown = packets.Raw(0xF00000FFu, {});
    stream.insert(stream.end(), unknown.begin(), unknown.end());
    Feed(stream, stream.size());
    Bytes out = TakeOutput();
    // Both answers lie back to back in the order of their packets: the open's 308 bytes, then the
    // 24 of the exception.
    ASSERT_EQ(out.size(), 308u + 24u);
    EXPECT_EQ(U32At(out, 8), 2u);
    EXPECT_EQ(Bytes(out.begin() + 308, out.end()), Exception(3, 3, 2)); // UNRECOGNIZED_ID
}

} // namespace
} // namespace vrektest
