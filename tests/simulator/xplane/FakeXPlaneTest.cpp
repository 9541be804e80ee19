// The fake X-Plane itself, against packets built here by hand at the offsets X-Plane
// documents, as an X-Plane client would send them (no client of X-Plane's RREF interface can be
// had from the package registries this project reaches): it subscribes, answers, unsubscribes
// and takes DREF as X-Plane does.
#include "tests/simulator/xplane/FakeXPlane.h"

#include <arpa/inet.h>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A client's socket on 127.0.0.1, as a panel program has it.
struct Client {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in xplane{};
    explicit Client(std::uint16_t port) {
        xplane.sin_family = AF_INET;
        xplane.sin_port = htons(port);
        xplane.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~Client() { close(fd); }
    void Send(const std::string& p) const {
        sendto(fd, p.data(), p.size(), 0, reinterpret_cast<const sockaddr*>(&xplane),
               sizeof xplane);
    }
    std::string Receive() const {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) {
            return {};
        }
        std::string buffer(2048, '\0');
        ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
        buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return buffer;
    }
};

std::string Le32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        s.push_back(static_cast<char>(v >> (8 * i)));
    }
    return s;
}

// "RREF\0", int32 frequency at 5, int32 index at 9, char[400] path at 13: 413 bytes.
std::string Rref(std::int32_t frequency, std::int32_t index, const std::string& path) {
    std::string p = std::string("RREF\0", 5) + Le32(static_cast<std::uint32_t>(frequency)) +
                    Le32(static_cast<std::uint32_t>(index)) + path;
    p.resize(413, '\0');
    return p;
}

// "DREF\0", float32 value at 5, char[500] path at 9: 509 bytes.
std::string Dref(float value, const std::string& path) {
    std::string p = std::string("DREF\0", 5) + Le32(std::bit_cast<std::uint32_t>(value)) + path;
    p.resize(509, '\0');
    return p;
}

std::uint32_t At32(const std::string& p, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, p.data() + at, 4); // this machine is little-endian, as X-Plane's wire
    return v;
}

TEST(FakeXPlane, AnswersSubscriptionsAndTakesWritesAsXPlaneDoes) {
    xptest::FakeXPlane xp;
    Client client(xp.port());
    client.Send(Rref(20, 3, "sim/flightmodel/position/psi"));
    client.Send(Rref(20, 8, "sim/cockpit2/radios/actuators/nav1_frequency_hz"));
    client.Send(Dref(11170.0F, "sim/cockpit2/radios/actuators/nav1_frequency_hz"));
    xp.Set("sim/flightmodel/position/psi", 81.5F);
    xp.Poll(5s, [&xp] { return xp.Subscriptions().size() == 2 && !xp.drefs.empty(); });
    xp.SendFrame();
    std::string reply = client.Receive();
    // "RREF" and a byte, then (int32 index, float32 value) pairs.
    ASSERT_EQ(reply.size(), 5U + 2 * 8);
    EXPECT_EQ(reply.substr(0, 4), "RREF");
    EXPECT_EQ(At32(reply, 5), 3U);
    EXPECT_EQ(std::bit_cast<float>(At32(reply, 9)), 81.5F);
    EXPECT_EQ(At32(reply, 13), 8U);
    EXPECT_EQ(std::bit_cast<float>(At32(reply, 17)), 11170.0F);

    client.Send(Rref(0, 3, "sim/flightmodel/position/psi")); // frequency 0 stops it
    xp.Poll(5s, [&xp] { return xp.Subscriptions().size() == 1; });
    xp.SendFrame(1);
    EXPECT_EQ(client.Receive().size(), 5U + 8);
    EXPECT_EQ(xp.badPackets, 0);
}

TEST(FakeXPlane, RefusesPacketsNotOfTheirDocumentedSize) {
    xptest::FakeXPlane xp;
    Client client(xp.port());
    std::string cut = Rref(20, 3, "sim/flightmodel/position/psi");
    cut.resize(200);
    client.Send(cut);
    client.Send(Dref(1.0F, "sim/x").substr(0, 100));
    xp.Poll(5s, [&xp] { return xp.badPackets == 2; });
    EXPECT_EQ(xp.badPackets, 2);
    EXPECT_TRUE(xp.Subscriptions().empty());
    EXPECT_TRUE(xp.drefs.empty());
}

} // namespace
