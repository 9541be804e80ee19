// A client of fgfs's props server (--telnet): line based, switched to terse replies with
// "data", where "set PATH VALUE" answers nothing and "get PATH" answers the value alone.
// Writes never block the caller: they are queued and sent as the socket takes them, and kept
// while fgfs is away so they reach it once it is up. Every read has a time limit, since an fgfs
// stopped on a modal box accepts connections and never answers.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace simulator::flightgear {

class PropsClient {
public:
    using Clock = std::chrono::steady_clock;
    enum class Change { None, Connected, Lost };

    explicit PropsClient(std::uint16_t port) : port_(port) {}
    PropsClient(const PropsClient&) = delete;
    PropsClient& operator=(const PropsClient&) = delete;
    ~PropsClient();

    // Connects when not connected, one connection at a time, waiting longer after each one that
    // went unanswered; sends what is queued, and notices a closed connection. Says what changed.
    Change Poll(Clock::time_point now);
    // Connected and answering.
    bool Connected() const { return fd_ >= 0 && connected_ && answered_; }
    // The connection's descriptor while connected and answering (-1 else), for a caller that
    // watches it: it then tells the next Poll whether it is ready, and that Poll reads the
    // socket only if it is. Unwatched, every Poll reads.
    int WatchedFd() const { return Connected() ? fd_ : -1; }
    void NoteReady(bool ready) { readyNoted_ = ready; }

    // Queues "set PATH VALUE". The value must be one line; the props server folds runs of
    // blanks in it into one.
    void Set(std::string_view path, std::string_view value);
    void Set(std::string_view path, double value);

    // "get PATH", waiting at most `timeout` for the answer (queued writes go first). Nothing
    // when not connected, on a timeout or a lost connection.
    std::optional<std::string> Get(std::string_view path, std::chrono::milliseconds timeout);

private:
    void TryConnect(Clock::time_point now);
    bool Flush();
    void Drop();
    Change PollConnected(Clock::time_point now, bool mayRead);
    Change DropSaying();

    std::uint16_t port_;
    int fd_ = -1;
    bool connected_ = false; // the non-blocking connect finished
    bool answered_ = false;  // fgfs answered on this connection
    std::optional<Clock::time_point> probeSentAt_;
    Clock::time_point lastAnswer_;
    Clock::time_point attemptAt_;
    std::optional<Clock::time_point> nextAttempt_ = Clock::time_point::min(); // none: from now
    int failures_ = 0; // connections in a row given up without an answer
    std::string out_;  // bytes not yet taken by the socket; "data" first on each connection
    std::string in_;
    bool midLine_ = false;           // the socket took part of the first queued line
    bool lostUnsaid_ = false;        // a Get dropped the connection; the next Poll says so
    std::optional<bool> readyNoted_; // what the caller's wait found, for the next Poll
};

} // namespace simulator::flightgear
