/*
 * Puts seven kinds of hostile load on a simulator port, each as a function that blocks until its
 * load is over and returns a line describing it. Most build packets into one byte run, push it
 * through raw sockets, then read or stay silent for a set time. The sockets belong to locals, so
 * returning from an attack closes its connections and the next starts with new ones. Attacks()
 * gives the table that a caller runs in order.
 */
#include "tests/simulator/abuse/Attacks.h"

#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"

#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vrektest {

namespace {

using namespace std::chrono_literals;

// A bare socket whose owner decides whether it ever reads; sends never wait.
class Hostile {
public:
    // A `receiveBuffer` of 0 keeps the system's size. A size is set before connect because TCP
    // settles its window scaling during the handshake. If the connection fails, fd_ is -1 and both
    // send methods do nothing.
    explicit Hostile(std::uint16_t port, int receiveBuffer = 0) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0) {
            setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~Hostile() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Hostile(const Hostile&) = delete;
    Hostile& operator=(const Hostile&) = delete;

    // What does not fit the socket's buffer is dropped, so a packet may go out cut short.
    // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the test.
    void Send(const Bytes& b) {
        if (fd_ >= 0) {
            (void)send(fd_, b.data(), b.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        }
    }
    void SendWhole(const Bytes& b) { // waits, for what must arrive in order
        for (std::size_t at = 0; fd_ >= 0 && at < b.size();) {
            // send may take only part of the bytes, so the loop goes on from where it stopped; an
            // error ends it quietly, as the server may drop the client midway.
            ssize_t n = send(fd_, b.data() + at, b.size() - at, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            at += static_cast<std::size_t>(n);
        }
    }
    // Reads whatever came, without waiting; false once the server has closed.
    bool Drain() {
        std::uint8_t scrap[65536];
        for (;;) {
            ssize_t n = recv(fd_, scrap, sizeof scrap, MSG_DONTWAIT);
            if (n == 0) {
                return false;
            }
            if (n < 0) {
                // Nothing left to read means the connection is still open; another error counts as
                // closed.
                return errno == EAGAIN || errno == EWOULDBLOCK;
            }
        }
    }

private:
    int fd_ = -1;
};

// Writes each word lowest byte first whatever the host's order: 65537 becomes 1, 0, 1, 0.
Bytes Le32(std::initializer_list<std::uint32_t> words) {
    Bytes b;
    for (std::uint32_t v : words) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    return b;
}

using Crowd = std::vector<std::unique_ptr<Hostile>>;

// Opened clients that ask for `datums` datums every frame; they read unless told not to.
Crowd OpenedCrowd(std::uint16_t port, int count, int datums, int receiveBuffer) {
    Crowd crowd;
    for (int i = 0; i < count; ++i) {
        auto h = std::make_unique<Hostile>(port, receiveBuffer);
        PacketBuilder p(3);
        Bytes all = p.Open("crowd");
        // Every datum is added to the same definition 1, so one request for it brings all of them
        // in each sample.
        for (int d = 0; d < datums; ++d) {
            Bytes add = p.AddToDataDefinition(1, "PLANE ALTITUDE", "feet");
            all.insert(all.end(), add.begin(), add.end());
        }
        Bytes request = p.RequestDataOnSimObject(1, 1, 0, 3);
        all.insert(all.end(), request.begin(), request.end());
        h->SendWhole(all);
        crowd.push_back(std::move(h));
    }
    return crowd;
}

// Keeps every socket's buffer empty so that the server is not held up by these clients; whether
// one was closed is ignored.
void ReadFor(Crowd& crowd, std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        for (auto& h : crowd) {
            h->Drain();
        }
        std::this_thread::sleep_for(10ms);
    }
}

std::string ManyClients(std::uint16_t port) {
    // With the 63 free slots named below, at least 7 of the 70 have to go without one.
    Crowd crowd = OpenedCrowd(port, 70, 2, 0);
    ReadFor(crowd, 1500ms);
    return "70 clients at once, 63 slots free";
}

std::string HalfOpen(std::uint16_t port) {
    Crowd crowd;
    for (int i = 0; i < 60; ++i) {
        crowd.push_back(std::make_unique<Hostile>(port));
        crowd.back()->Send(Bytes{0x28, 0x01}); // the start of an Open, never finished
    }
    std::this_thread::sleep_for(1500ms);
    return "60 connections that never open";
}

std::string BrokenPackets(std::uint16_t port) {
    // Four faults are 16 bytes each and the fifth is 4096 equal bytes; 40 rounds of the 5 make 200
    // connections.
    const Bytes faults[] = {Le32({0x80000000u, 3, 0xF0000001u, 1}),
                            Le32({65537, 3, 0xF0000001u, 1}), Le32({8, 3, 0xF0000001u, 1}),
                            Le32({0xFFFFFFFFu, 3, 2, 1}), Bytes(4096, 0xA5)};
    int sent = 0;
    for (int round = 0; round < 40; ++round) {
        for (const Bytes& b : faults) {
            // Destroyed at the end of each pass, so the connection closes right after its packet
            // is sent and they come one after another.
            Hostile h(port);
            h.Send(b);
            ++sent;
        }
    }
    std::this_thread::sleep_for(500ms);
    return std::to_string(sent) + " connections of oversized, short and garbage packets";
}

std::string HugeDefinitions(std::uint16_t port) {
    Crowd crowd = OpenedCrowd(port, 2, 11000, 0);
    PacketBuilder p(3);
    Bytes requests;
    // Request ids 100 to 1599 all ask for the same definition, so the first client wants its
    // 11,000 datums 1,500 times over, besides its own first request.
    for (std::uint32_t r = 0; r < 1500; ++r) {
        Bytes one = p.RequestDataOnSimObject(100 + r, 1, 0, 3);
        requests.insert(requests.end(), one.begin(), one.end());
    }
    crowd.front()->SendWhole(requests);
    ReadFor(crowd, 1500ms);
    return "2 clients of 11,000 datums, 1,500 requests";
}

// Each is 16 kB a frame behind: past the queue bound and what the sockets hold within seconds.
std::string SlowReaders(std::uint16_t port) {
    // The small receive buffer fills early, which leaves the unread data to pile up on the
    // server's side.
    Crowd crowd = OpenedCrowd(port, 10, 2000, 4096);
    // The sockets must stay open and unread long enough for the server to drop them; returning
    // sooner would close them from this end.
    std::this_thread::sleep_for(6s);
    return "10 clients of 2,000 datums a frame that never read";
}

std::string Texts(std::uint16_t port) {
    Crowd crowd;
    PacketBuilder p(3);
    crowd.push_back(std::make_unique<Hostile>(port));
    Bytes all = p.Open("texts");
    const float durations[] = {1e6f, 1e30f, std::numeric_limits<float>::infinity(), 10.0f};
    for (int i = 0; i < 400; ++i) {
        // Even texts are 60,000 characters and last 1e6 s or infinity; odd ones are 40 characters
        // and last 1e30 s or 10 s. The long ones alone come to 12 MB.
        Bytes t = p.Text(1, durations[i % 4], static_cast<std::uint32_t>(i),
                         std::string(i % 2 == 0 ? 60000 : 40, static_cast<char>('a' + i % 26)));
        all.insert(all.end(), t.begin(), t.end());
    }
    crowd.front()->SendWhole(all);
    ReadFor(crowd, 1500ms);
    return "400 texts, 200 of 60 kB, for up to 1e30 s";
}

std::string BadPlacements(std::uint16_t port) {
    Crowd crowd;
    PacketBuilder p(3);
    crowd.push_back(std::make_unique<Hostile>(port));
    Bytes all = p.Open("placements");
    auto add = [&all](const Bytes& b) { all.insert(all.end(), b.begin(), b.end()); };
    add(p.AddToDataDefinition(9, "Initial Position", std::nullopt, 12));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each record goes out 10 times in the 50 passes. They mix a value that is no number, one far
    // beyond any coordinate, a negative altitude and plain positions with extreme last fields.
    const PlacementRecord records[] = {{nan, 0, 0, 0, 0, 0, 0, 400},
                                       {37.0, 126.0, 0.0, 0, 0, 90, 0, 400},
                                       {0.0, 0.0, -500.0, 0, 0, 0, 0, 400},
                                       {1e300, 0, 0, 0, 0, 0, 0, 0},
                                       {37.0, 126.0, 3000.0, 0, 0, 0, 0, 0xFFFFFFF0u}};
    for (int i = 0; i < 50; ++i) {
        add(p.SetDataOnSimObject(9, 0, 0, 1, 56, PlacementBytes(records[i % 5])));
        // Even passes send 60,000 letters and odd ones the markup, 25 of each.
        add(p.WeatherSetObservation(0, i % 2 == 0 ? std::string(60000, 'M')
                                                  : "<h1><font color=red>RKSI</font></h1>"));
    }
    crowd.front()->SendWhole(all);
    ReadFor(crowd, 1500ms);
    return "50 placements off any runway or no number, 50 METARs of markup or 60 kB";
}

} // namespace

// Built once on the first call, so the reference stays valid for later rounds. The names also
// serve as keys for a caller's records, so each must be unique.
const std::vector<Attack>& Attacks() {
    static const std::vector<Attack> attacks{
        {"many clients", ManyClients},     {"half-open", HalfOpen},
        {"broken packets", BrokenPackets}, {"huge definitions", HugeDefinitions},
        {"slow readers", SlowReaders},     {"texts", Texts},
        {"bad placements", BadPlacements},
    };
    return attacks;
}

} // namespace vrektest
