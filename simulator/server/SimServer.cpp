/*
 * Serves TCP clients on the loopback address from the caller's poll loop, once Listen has
 * succeeded. AddPollFds lists the sockets, and HandlePollFds then passes arriving packets to the
 * sessions and accepts new clients. Sessions only queue their output, so each entry point that can
 * make them do so ends by flushing it. A closed connection is marked by an fd of -1 and removed
 * later by Sweep, which keeps loops over the connections valid while they close some of them.
 */
#include "simulator/server/SimServer.h"

#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/server/Units.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace simulator::server {

namespace {

// A client that stops reading is dropped once this much waits for it (minutes of samples).
constexpr std::size_t kMaxBacklog = 16u << 20;
constexpr std::size_t kReadChunk = 64u << 10;
// The longest QuitAll waits for clients to take their last messages.
constexpr auto kQuitFlushTime = std::chrono::seconds(1);

// Leaves whatever arrived unread behind, so that closing sends an orderly end rather than a
// reset that could discard the last messages at the client.
void DrainAndClose(int fd) {
    shutdown(fd, SHUT_WR);
    std::uint8_t scrap[4096];
    while (recv(fd, scrap, sizeof scrap, MSG_DONTWAIT) > 0) {
    }
    close(fd);
}

} // namespace

SimServer::~SimServer() {
    for (auto& c : connections_) {
        if (c->fd >= 0) {
            close(c->fd);
        }
    }
    if (listenFd_ >= 0) {
        close(listenFd_);
    }
}

bool SimServer::Listen(std::uint16_t port, std::string& error) {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    int one = 1;
    // Lets the server bind its port again soon after a restart, while old connections still linger
    // in the system.
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd_, SOMAXCONN) != 0) {
        error = std::strerror(errno);
        return false;
    }
    socklen_t len = sizeof addr;
    // With port 0 the system picks a free port, so the real number is read back.
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    return true;
}

void SimServer::AddPollFds(std::vector<pollfd>& fds) const {
    // The listening socket goes first and the connections follow in order; HandlePollFds relies on
    // these positions.
    fds.push_back(pollfd{listenFd_, POLLIN, 0});
    for (const auto& c : connections_) {
        // Writability is asked for only while output waits. An idle socket is nearly always
        // writable and would make poll return at once.
        short events = c->session.output().empty() ? POLLIN : POLLIN | POLLOUT;
        fds.push_back(pollfd{c->fd, events, 0});
    }
}

void SimServer::HandlePollFds(std::span<const pollfd> fds) {
    // Entry i + 1 belongs to connection i, so the connections must not change between AddPollFds
    // and this call. The list must hold at least the listening socket, or the subtraction wraps
    // round.
    std::size_t count = std::min(fds.size() - 1, connections_.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Hang-ups and errors go through Receive as well, where recv tells how the connection
        // ended.
        if ((fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
            !Receive(*connections_[i])) {
            Close(*connections_[i]);
        }
    }
    // Comes after the reads, because new connections have no entry in `fds`.
    if ((fds[0].revents & POLLIN) != 0) {
        Accept();
    }
    FlushAll();
}

void SimServer::Accept() {
    for (;;) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        // A client too many is accepted and then closed; left in the queue, it would keep waking
        // poll.
        if (connections_.size() >= kMaxClients) {
            std::fprintf(stderr, "vrek-sim: refused a client: %zu are connected already\n",
                         kMaxClients);
            close(fd);
            continue;
        }
        int id = nextClientId_++;
        connections_.push_back(std::make_unique<Connection>(Connection{
            fd, wire::PacketFramer(wire::kClientPacketBounds), ClientSession(id, world_, log_)}));
    }
}

bool SimServer::Receive(Connection& c) {
    std::uint8_t chunk[kReadChunk];
    ssize_t n = recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    // 0 means the client has ended its side. The excepted errors only mean that nothing could be
    // read just now, so the connection stays.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        return false;
    }
    if (n > 0) {
        c.input.Append(std::span(chunk, static_cast<std::size_t>(n)));
        // One read may hold several packets or only part of one; the framer keeps the rest for the
        // next read.
        TakePackets(c);
    }
    return true;
}

void SimServer::TakePackets(Connection& c) {
    std::span<const std::uint8_t> packet;
    // Tested before each packet, since handling one can make the session want to close; packets
    // behind it are then left alone.
    while (!c.session.wantsClose()) {
        switch (c.input.Next(packet)) {
        case wire::PacketFramer::Status::Packet:
            c.session.HandlePacket(packet);
            break;
        case wire::PacketFramer::Status::Broken:
            c.session.RejectPacketSize(wire::RefusedSendId(c.input.Unread()));
            return;
        case wire::PacketFramer::Status::NeedMore:
            return;
        }
    }
}

// False only when the connection has failed; a full socket counts as success and leaves the rest
// queued.
bool SimServer::Flush(Connection& c) {
    auto& out = c.session.output();
    while (!out.empty()) {
        ssize_t n = send(c.fd, out.data(), out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
        // send may take only part of the data, so just that part is removed.
        out.erase(out.begin(), out.begin() + n);
    }
    return true;
}

void SimServer::FlushAll() {
    for (auto& c : connections_) {
        if (c->fd < 0) {
            continue;
        }
        // The flush comes first so that a closing session gets its last messages out as far as the
        // socket takes them, and so that the backlog is measured on what is left.
        if (!Flush(*c)) {
            Close(*c);
        } else if (c->session.wantsClose()) {
            Close(*c);
        } else if (c->session.output().size() > kMaxBacklog) {
            std::fprintf(stderr, "vrek-sim: dropped client %d: it stopped reading\n",
                         c->session.id());
            Close(*c);
        }
    }
    Sweep();
}

void SimServer::Close(Connection& c) {
    // Makes a second call harmless, with no second log line.
    if (c.fd < 0) {
        return;
    }
    DrainAndClose(c.fd);
    c.fd = -1;
    log_.Write(Json{{"event", "close"}, {"client", c.session.id()}});
}

void SimServer::Sweep() {
    std::erase_if(connections_, [](const auto& c) { return c->fd < 0; });
}

void SimServer::ServeFrame() {
    for (auto& c : connections_) {
        c->session.ServeFrame();
    }
    FlushAll();
}

void SimServer::PressInput(std::string_view input) {
    // Folded once here, as the sessions compare with names folded the same way.
    std::string folded = FoldName(input);
    for (auto& c : connections_) {
        c->session.PressInput(folded);
    }
    FlushAll();
}

void SimServer::QuitAll() {
    for (auto& c : connections_) {
        c->session.SendQuit();
    }
    auto deadline = std::chrono::steady_clock::now() + kQuitFlushTime;
    for (;;) {
        std::vector<pollfd> fds;
        // Runs again after each wait. A connection closed in an earlier round keeps its place
        // until Sweep, and closing it again does nothing.
        for (auto& c : connections_) {
            if (!Flush(*c)) {
                Close(*c);
            } else if (!c->session.output().empty()) {
                fds.push_back(pollfd{c->fd, POLLOUT, 0});
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Ends when no output is left or the time is up, so a client that does not read cannot
        // hold up the shutdown.
        if (fds.empty() || left.count() <= 0) {
            break;
        }
        poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    }
    // Closes the remaining clients, even those with output still waiting.
    for (auto& c : connections_) {
        Close(*c);
    }
    Sweep();
}

} // namespace simulator::server
