// Two threads sending at once on one connection, as the window and link threads do: every
// packet reaches the server whole, each thread's packets in its own order, and the send ids
// rise by one along the stream.
#include "platform/simconnect/SimConnect.h"
#include "tests/platform/simconnect/ClientHarness.h"
#include "tests/platform/simconnect/FakeServer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace simconnect_test {
namespace {

// With the open packet first, the server must see 1 + 2 * 4000 = 8001 packets.
constexpr int kPerThread = 4000;

// Copies the four bytes out, as an offset in a byte vector need not be aligned for a uint32_t. The
// offset is not checked against the packet's size.
std::uint32_t U32At(const Bytes& b, std::size_t offset) {
    std::uint32_t v;
    std::memcpy(&v, &b[offset], 4);
    return v;
}

std::string TextOf(int i) {
    return "report line " + std::to_string(i);
}

TEST(ConcurrentSend, PacketsFromTwoThreadsArriveWholeAndInOrder) {
    vrektest::ClientFolder cwd;
    FakeServer server;
    HANDLE handle = OpenTo(server.port());
    ASSERT_NE(handle, nullptr);

    std::thread window([&] {
        for (int i = 0; i < kPerThread; ++i) {
            std::string text = TextOf(i);
            EXPECT_EQ(SimConnect_Text(handle, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, 45.0f, 2,
                                      static_cast<DWORD>(text.size() + 1), text.data()),
                      S_OK);
        }
    });
    // The loop counter goes out as the request id, so the server's side can tell this thread's
    // order.
    std::thread link([&] {
        for (int i = 0; i < kPerThread; ++i) {
            EXPECT_EQ(SimConnect_RequestDataOnSimObject(handle, static_cast<DWORD>(i), 1,
                                                        SIMCONNECT_OBJECT_ID_USER,
                                                        SIMCONNECT_PERIOD_ONCE),
                      S_OK);
        }
    });
    window.join();
    link.join();

    std::vector<Bytes> packets = server.WaitForPackets(1 + 2 * kPerThread);
    ASSERT_EQ(packets.size(), 1u + 2 * kPerThread);
    int nextText = 0;
    DWORD nextRequest = 0;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const Bytes& p = packets[i];
        // The open packet carries id 1, so packet i carries i + 1. An id handed out in another
        // order than the packets are written would fail here.
        ASSERT_EQ(U32At(p, 12), i + 1) << "send ids follow the order on the wire";
        if (i == 0) {
            continue;
        }
        std::uint32_t type = U32At(p, 8);
        if (type == 0xF0000040u) {
            std::string expected = TextOf(nextText++);
            ASSERT_EQ(p.size(), 32 + expected.size() + 1);
            ASSERT_EQ(U32At(p, 28), expected.size() + 1);
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(&p[32])), expected);
        } else {
            ASSERT_EQ(type, 0xF000000Eu) << "packet " << i << " is neither text nor request";
            ASSERT_EQ(p.size(), 48u);
            // Each kind has its own counter, so the threads may interleave in any way while a
            // lost, repeated or swapped packet within one kind still fails.
            ASSERT_EQ(U32At(p, 16), nextRequest++);
        }
    }
    EXPECT_EQ(nextText, kPerThread);
    EXPECT_EQ(nextRequest, static_cast<DWORD>(kPerThread));
    SimConnect_Close(handle);
}

} // namespace
} // namespace simconnect_test
