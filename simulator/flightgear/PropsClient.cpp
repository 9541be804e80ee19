#include "simulator/flightgear/PropsClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace simulator::flightgear {

namespace {

// A slow fgfs takes connections into its queue long before it reads them, and every connection
// given up stays in that queue until fgfs gets to it: each one given up without an answer doubles
// both the wait before the next and the patience with it, up to these bounds.
constexpr auto kRetry = std::chrono::seconds(1);
constexpr auto kMaxRetry = std::chrono::seconds(30);
constexpr auto kMaxPatience = std::chrono::seconds(60);
constexpr int kMaxDoublings = 6;
// fgfs accepts connections long before it answers (while it starts, or stopped on a modal box),
// and a connection taken while it starts may never be read: the link counts as up only once a
// question is answered, and a question left unanswered this long drops it for a fresh one.
constexpr auto kProbeEvery = std::chrono::seconds(2);
constexpr auto kProbeTimeout = std::chrono::seconds(6);
constexpr const char* kProbe = "get /sim/time/elapsed-sec\r\n";
// While fgfs is stopped the queue grows with every control write; older lines are worth less
// than newer ones, so the oldest go first beyond this.
constexpr std::size_t kMaxQueued = std::size_t{256} * 1024;

PropsClient::Clock::duration Doubled(PropsClient::Clock::duration first, int failures,
                                     PropsClient::Clock::duration bound) {
    return std::min<PropsClient::Clock::duration>(first * (1 << std::min(failures, kMaxDoublings)),
                                                  bound);
}

int ReadyNow(int fd, short events) {
    pollfd p{fd, events, 0};
    return poll(&p, 1, 0) > 0 ? p.revents : 0;
}

int WaitFor(int fd, short events, PropsClient::Clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PropsClient::Clock::now());
    pollfd p{fd, events, 0};
    return poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0) > 0 ? p.revents : 0;
}

} // namespace

PropsClient::~PropsClient() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

void PropsClient::Drop() {
    if (fd_ >= 0) {
        close(fd_);
    }
    if (fd_ >= 0 && !answered_) {
        ++failures_;
    }
    fd_ = -1;
    connected_ = false;
    answered_ = false;
    nextAttempt_.reset();
    probeSentAt_.reset();
    in_.clear();
    if (midLine_) {
        // The rest of a line half sent would be nonsense to the next connection.
        std::size_t end = out_.find('\n');
        out_.erase(0, end == std::string::npos ? out_.size() : end + 1);
        midLine_ = false;
    }
}

void PropsClient::TryConnect(Clock::time_point now) {
    if (!nextAttempt_) {
        nextAttempt_ = now + Doubled(kRetry, failures_, kMaxRetry);
    }
    if (now < *nextAttempt_) {
        return;
    }
    attemptAt_ = now;
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        ++failures_;
        nextAttempt_.reset();
        return;
    }
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port_);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        Drop();
    }
}

PropsClient::Change PropsClient::Poll(Clock::time_point now) {
    const bool mayRead = readyNoted_.value_or(true);
    readyNoted_.reset();
    if (lostUnsaid_) {
        lostUnsaid_ = false;
        return Change::Lost;
    }
    if (fd_ < 0) {
        TryConnect(now);
        return Change::None;
    }
    if (!answered_ && now - attemptAt_ > Doubled(kProbeTimeout, failures_, kMaxPatience)) {
        Drop();
        return Change::None;
    }
    if (!connected_) {
        int revents = ReadyNow(fd_, POLLOUT);
        if (revents == 0) {
            return Change::None;
        }
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0 || (revents & (POLLERR | POLLHUP)) != 0) {
            Drop();
            return Change::None;
        }
        connected_ = true;
        out_.insert(0, std::string("data\r\n") + kProbe);
        probeSentAt_ = now;
        return Flush() ? Change::None : (Drop(), Change::None);
    }
    return PollConnected(now, mayRead);
}

PropsClient::Change PropsClient::PollConnected(Clock::time_point now, bool mayRead) {
    char buffer[4096];
    ssize_t n = 0;
    bool ended = false;
    // Before the first answer the connection is not watched, so it is always read.
    if (mayRead || !answered_) {
        n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        ended = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }
    if (ended || !Flush()) {
        return DropSaying();
    }
    if (n > 0 && std::string_view(buffer, static_cast<std::size_t>(n)).find('\n') !=
                     std::string_view::npos) {
        // In terse mode only questions are answered: this is the probe's answer.
        probeSentAt_.reset();
        lastAnswer_ = now;
        if (!answered_) {
            answered_ = true;
            failures_ = 0;
            return Change::Connected;
        }
    }
    if (answered_ && probeSentAt_ && now - *probeSentAt_ > kProbeTimeout) {
        return DropSaying();
    }
    if (!probeSentAt_ && now - lastAnswer_ >= kProbeEvery) {
        out_.insert(midLine_ ? out_.find('\n') + 1 : 0, kProbe);
        probeSentAt_ = now;
        Flush();
    }
    return Change::None;
}

PropsClient::Change PropsClient::DropSaying() {
    bool said = answered_;
    Drop();
    return said ? Change::Lost : Change::None;
}

bool PropsClient::Flush() {
    while (!out_.empty()) {
        ssize_t n = send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
        midLine_ = out_[static_cast<std::size_t>(n) - 1] != '\n';
        out_.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

void PropsClient::Set(std::string_view path, std::string_view value) {
    out_.append("set ").append(path).append(" ").append(value).append("\r\n");
    while (out_.size() > kMaxQueued) {
        std::size_t from = midLine_ ? out_.find('\n') + 1 : 0;
        std::size_t end = out_.find('\n', from);
        out_.erase(from, end - from + 1);
    }
    if (Connected() && !Flush()) {
        Drop();
        lostUnsaid_ = true;
    }
}

void PropsClient::Set(std::string_view path, double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    Set(path, std::string_view(text));
}

std::optional<std::string> PropsClient::Get(std::string_view path,
                                            std::chrono::milliseconds timeout) {
    if (!Connected()) {
        return std::nullopt;
    }
    Clock::time_point deadline = Clock::now() + timeout;
    out_.append("get ").append(path).append("\r\n");
    in_.clear();
    // An outstanding probe is answered first: its line is skipped.
    bool skipProbe = probeSentAt_.has_value();
    probeSentAt_.reset();
    while (Flush() && !out_.empty() && WaitFor(fd_, POLLOUT, deadline) != 0) {
    }
    std::size_t end = std::string::npos;
    for (;;) {
        while (out_.empty() && (end = in_.find('\n')) == std::string::npos &&
               (WaitFor(fd_, POLLIN, deadline) & (POLLIN | POLLHUP | POLLERR)) != 0) {
            char buffer[4096];
            ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n <= 0) {
                break;
            }
            in_.append(buffer, static_cast<std::size_t>(n));
        }
        if (!skipProbe || end == std::string::npos) {
            break;
        }
        in_.erase(0, end + 1);
        skipProbe = false;
        end = std::string::npos;
    }
    if (end == std::string::npos) {
        // An answer that comes late would be taken for the next one's: start afresh.
        Drop();
        lostUnsaid_ = true;
        return std::nullopt;
    }
    std::string value = in_.substr(0, end);
    in_.erase(0, end + 1);
    if (!value.empty() && value.back() == '\r') {
        value.pop_back();
    }
    return value;
}

} // namespace simulator::flightgear
