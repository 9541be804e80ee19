/*
 * Accepts clients on the loopback port, turns their bytes into packets for their sessions and
 * sends back what the sessions queue. The run loop's ready events enter through HandleReady, while
 * frames and key presses enter through ServeFrame and PressInput; these three end in FlushAll, the
 * place where slow, silent or finished clients are closed. Closing only marks a connection with fd
 * -1, and Sweep erases the marked ones afterwards, so loops over the connections stay valid. Each
 * client is known to epoll by its id, which is not reused as descriptor numbers are.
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
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace simulator::server {

namespace {

// What was sent is cut from the front of the queue only once it is this large, not at every
// partial send.
constexpr std::size_t kCompactAt = 64u << 10;
constexpr std::size_t kReadChunk = 64u << 10;
constexpr auto kQuitFlushTime = std::chrono::seconds(1);

// Leaves whatever arrived unread behind, so that closing sends an orderly end rather than a
// reset that could discard the last messages at the client.
void DrainAndClose(int fd) {
    // The write side is shut first, so the client sees the end of the stream after the bytes
    // already sent.
    shutdown(fd, SHUT_WR);
    std::uint8_t scrap[4096];
    // MSG_DONTWAIT ends the loop as soon as nothing more has arrived, so a client that stays
    // connected cannot hold up the close.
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

// Any failing step leaves the system's message in `error`. A socket that was opened stays in
// listenFd_ and is closed by the destructor.
bool SimServer::Listen(std::uint16_t port, std::string& error) {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    int one = 1;
    // Lets a restarted simulator bind its port again while connections of the previous run linger
    // in TIME_WAIT.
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
    // Reads the address back because with port 0 the kernel picks the number at bind; `addr`
    // itself still holds 0 until then.
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    return true;
}

void SimServer::WatchIn(ReadySet& set) {
    ready_ = &set;
    set.Watch(listenFd_, kFirstReadyKey);
    // Connections accepted before the set was known are registered for reading only, which matches
    // their watchedForWrite of false; WatchWrites then adds write interest where output already
    // waits.
    for (const auto& c : connections_) {
        set.Watch(c->fd, kFirstReadyKey + static_cast<std::uint64_t>(c->session.id()));
        WatchWrites(*c);
    }
}

void SimServer::HandleReady(std::span<const epoll_event> ready) {
    for (const epoll_event& event : ready) {
        // The listener has key 16 and client ids start at 1, so client 1 has key 17. A key below
        // 16 finds no connection and is passed over.
        if (event.data.u64 == kFirstReadyKey) {
            Accept();
            continue;
        }
        auto c = std::ranges::find_if(connections_, [&event](const auto& each) {
            return kFirstReadyKey + static_cast<std::uint64_t>(each->session.id()) ==
                   event.data.u64;
        });
        // An event with nothing but room to write skips Receive, as FlushAll below does the
        // sending. Hang-ups and errors do go through Receive, where recv tells whether the
        // connection has ended.
        if (c != connections_.end() && (*c)->fd >= 0 &&
            (event.events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0 && !Receive(**c)) {
            Close(**c);
        }
    }
    FlushAll();
}

void SimServer::Accept() {
    // One readiness event may stand for several waiting clients, so it accepts until accept4
    // fails; the listener is non-blocking, so an empty queue ends the loop.
    for (;;) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        if (connections_.size() >= kMaxClients) {
            std::fprintf(stderr, "vrek-sim: refused a client: %zu are connected already\n",
                         kMaxClients);
            // Taken and closed rather than left in the queue, where it would keep the listener
            // ready and wake every wait.
            close(fd);
            continue;
        }
        // Each message goes out in one write; holding it behind an unacknowledged one (a hot
        // key's event behind the frame's sample) would delay it until the client next reads.
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        int id = nextClientId_++;
        connections_.push_back(std::make_unique<Connection>(
            Connection{fd, wire::PacketFramer(wire::kClientPacketBounds),
                       ClientSession(id, world_, log_), now_()}));
        if (ready_ != nullptr) {
            ready_->Watch(fd, kFirstReadyKey + static_cast<std::uint64_t>(id));
        }
    }
}

bool SimServer::Receive(Connection& c) {
    std::uint8_t chunk[kReadChunk];
    // One read of at most 64 KiB per event, so a busy client cannot starve the others; epoll
    // reports the rest next turn. Zero bytes means the client ended its side, while EAGAIN and
    // EINTR only mean nothing came this time.
    ssize_t n = recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        return false;
    }
    if (n > 0) {
        c.input.Append(std::span(chunk, static_cast<std::size_t>(n)));
        TakePackets(c);
    }
    return true;
}

void SimServer::TakePackets(Connection& c) {
    std::span<const std::uint8_t> packet;
    // Asked again before each packet, because handling one may make the session want to close, and
    // the packets behind it must then not be handled.
    while (!c.session.wantsClose()) {
        switch (c.input.Next(packet)) {
        case wire::PacketFramer::Status::Packet:
            c.session.HandlePacket(packet);
            break;
        case wire::PacketFramer::Status::Broken:
            // The framer cannot find the next packet boundary after a bad size, so the session
            // gets the send id taken from the unread bytes and the loop stops.
            c.session.RejectPacketSize(wire::RefusedSendId(c.input.Unread()));
            return;
        case wire::PacketFramer::Status::NeedMore:
            return;
        }
    }
}

// Sends until the queue is empty or the socket takes no more, with `sent` marking how far it got.
// False means a real socket error; a full socket buffer is true with output left over.
bool SimServer::Flush(Connection& c) {
    auto& out = c.session.output();
    while (c.sent < out.size()) {
        ssize_t n =
            send(c.fd, out.data() + c.sent, out.size() - c.sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0) {
            // With 200000 bytes queued and 70000 sent, the front is cut and `sent` returns to 0
            // with 130000 left; with 10000 sent, only the mark moves.
            if (c.sent >= kCompactAt) {
                out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.sent));
                c.sent = 0;
            }
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
        c.sent += static_cast<std::size_t>(n);
    }
    out.clear();
    c.sent = 0;
    return true;
}

const char* SimServer::DropReason(Connection& c) const {
    // Counts the unsent bytes alone, since those before `sent` stay in the queue until it is cut
    // or emptied.
    if (c.session.output().size() - c.sent > kMaxBacklog) {
        return "it stopped reading";
    }
    if (!c.session.opened() && now_() - c.acceptedAt > kOpenTimeout) {
        return "it did not open in time";
    }
    return nullptr;
}

void SimServer::FlushAll() {
    for (auto& c : connections_) {
        if (c->fd < 0) {
            continue;
        }
        // Flush comes before the wantsClose test, so a session's last messages get one try at
        // leaving before its socket is closed.
        if (!Flush(*c) || c->session.wantsClose()) {
            Close(*c);
        } else if (const char* reason = DropReason(*c)) {
            log_.Write(Json{{"event", "dropped"},
                            {"client", c->session.id()},
                            {"reason", reason},
                            {"queued_bytes", c->session.output().size() - c->sent}});
            Close(*c);
        } else {
            WatchWrites(*c);
        }
    }
    Sweep();
}

void SimServer::WatchWrites(Connection& c) {
    const bool waiting = c.sent < c.session.output().size();
    // A socket nearly always has room, so watching for it with nothing to send would wake every
    // wait at once. The remembered state saves a system call when nothing changed.
    if (ready_ != nullptr && waiting != c.watchedForWrite) {
        ready_->Change(c.fd, kFirstReadyKey + static_cast<std::uint64_t>(c.session.id()), waiting);
        c.watchedForWrite = waiting;
    }
}

void SimServer::Close(Connection& c) {
    // Closing twice is harmless, which QuitAll relies on when it closes every connection at the
    // end.
    if (c.fd < 0) {
        return;
    }
    if (ready_ != nullptr) {
        // Must come before the close, since epoll needs the descriptor still open to remove it.
        ready_->Forget(c.fd);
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
    // One deadline for all clients together, on the real clock rather than now_, so a test's clock
    // cannot stretch the wait.
    auto deadline = std::chrono::steady_clock::now() + kQuitFlushTime;
    for (;;) {
        std::vector<pollfd> fds;
        for (auto& c : connections_) {
            if (!Flush(*c)) {
                Close(*c);
            } else if (c->sent < c->session.output().size()) {
                fds.push_back(pollfd{c->fd, POLLOUT, 0});
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (fds.empty() || left.count() <= 0) {
            break;
        }
        // Sleeps until some client has room or the remaining time is up; the next pass recomputes
        // that time, so the passes together stay within the one second.
        poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    }
    for (auto& c : connections_) {
        Close(*c);
    }
    Sweep();
}

} // namespace simulator::server
