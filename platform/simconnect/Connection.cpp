#include "platform/simconnect/Connection.h"

#include "platform/net/Socket.h"
#include "platform/simconnect/protocol/Protocol.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

namespace simconnect {

namespace {

using namespace std::chrono_literals;
using FrameStatus = wire::PacketFramer::Status;
using platform::net::Raised;
using platform::net::ReadResult;
using platform::net::StopFlag;

// Connect and answer together stay within the program's 3 s between attempts, so a server that
// accepts and never answers does not stretch that interval.
constexpr auto kConnectTimeout = 1000ms;
constexpr auto kOpenAnswerTimeout = 1500ms;
// A server that takes no byte for this long while packets wait has stopped; they cannot go out.
constexpr auto kSendStall = 5000ms;
// What may wait to be sent: many times what the program sends in a second, yet bounded for a
// server that reads too slowly to keep up.
constexpr std::size_t kOutgoingLimit = 1u << 20;
// What is kept of the messages that come ahead of the open answer; a server that sends more
// before it answers is not one to talk to.
constexpr std::size_t kEarlyLimit = 1u << 20;
// Each kept message is charged its own storage too, so many tiny ones cannot outgrow the limit.
constexpr std::size_t kEarlyMessageCost = 64;
// Enough for the largest message and more, yet bounded so one call always returns even while
// the server keeps sending.
constexpr std::size_t kReadBudget = std::size_t{2} * wire::kMaxServerMessage;

std::uint32_t IdOf(std::span<const std::uint8_t> message) {
    return wire::PeekU32(&message[8]);
}

} // namespace

std::shared_ptr<Connection> Connection::Open(const ServerAddress& address, const char* name,
                                             StopFlag stop) {
    const platform::net::Socket fd =
        platform::net::ConnectWithin(address.host, address.port, kConnectTimeout, stop);
    if (fd == platform::net::kNoSocket) {
        return nullptr;
    }
    auto connection = std::make_shared<Connection>(fd, address.simulator);
    if (FAILED(connection->Send(EncodeOpen(connection->simulator(), name))) ||
        !connection->AwaitOpenAnswer(stop)) {
        return nullptr;
    }
    return connection;
}

Connection::Connection(platform::net::Socket fd, const SimulatorChoice& simulator)
    : fd_(fd), simulator_(simulator), outgoing_(kOutgoingLimit, kSendStall) {}

Connection::~Connection() {
    platform::net::CloseSocket(fd_);
}

HRESULT Connection::Send(Packet packet) {
    std::lock_guard lock(sendMutex_);
    if (!sendable_) {
        return E_FAIL;
    }
    wire::PokeU32(packet.data() + kSendIdOffset, nextSendId_++);
    const auto now = OutgoingQueue::Clock::now();
    if (!outgoing_.Push(std::move(packet), now) ||
        outgoing_.Flush(fd_, now) == OutgoingQueue::State::Broken) {
        // A packet dropped or cut short: nothing sent after it could be read correctly.
        EndStream();
        return E_FAIL;
    }
    queued_ = outgoing_.Bytes() > 0;
    return S_OK;
}

void Connection::FlushOutgoing() {
    if (!queued_) {
        return;
    }
    std::lock_guard lock(sendMutex_);
    if (sendable_ &&
        outgoing_.Flush(fd_, OutgoingQueue::Clock::now()) == OutgoingQueue::State::Broken) {
        EndStream();
    }
    queued_ = sendable_ && outgoing_.Bytes() > 0;
}

bool Connection::HoldEarly(std::span<const std::uint8_t> message) {
    const std::size_t cost = message.size() + kEarlyMessageCost;
    if (cost > kEarlyLimit - earlyBytes_) {
        return false;
    }
    earlyBytes_ += cost;
    early_.emplace_back(message.begin(), message.end());
    return true;
}

// Waits in slices, so a raised stop flag ends the wait within one of them.
bool Connection::AwaitOpenAnswer(StopFlag stop) {
    auto deadline = std::chrono::steady_clock::now() + kOpenAnswerTimeout;
    for (;;) {
        FlushOutgoing();
        std::span<const std::uint8_t> message;
        FrameStatus status;
        while ((status = stream_.Next(message)) == FrameStatus::Packet) {
            if (!HoldEarly(message)) {
                return false;
            }
            if (IdOf(message) == SIMCONNECT_RECV_ID_OPEN) {
                serverVersion_ = wire::PeekU32(&message[4]);
                return true;
            }
        }
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
        if (status == FrameStatus::Broken || left <= 0ms || Raised(stop)) {
            return false;
        }
        if (platform::net::WaitReadable(fd_, std::min(left, platform::net::kStopSlice)) &&
            !ReadArrived()) {
            return false;
        }
    }
}

bool Connection::ReadArrived() {
    std::array<std::uint8_t, std::size_t{64} * 1024> chunk;
    for (std::size_t total = 0; total < kReadBudget;) {
        std::size_t n = 0;
        switch (platform::net::ReadSome(fd_, chunk, n)) {
        case ReadResult::Data:
            stream_.Append(std::span(chunk.data(), n));
            total += n;
            // A stream socket hands over all it holds, up to the room given: a short read
            // has emptied it, so asking again would only be told there is nothing more.
            if (n < chunk.size()) {
                return true;
            }
            break;
        case ReadResult::Nothing:
            return true;
        case ReadResult::Closed:
            return false;
        }
    }
    return true;
}

HRESULT Connection::Dispatch(DispatchProc proc, void* context) {
    FlushOutgoing();
    // A procedure that dispatches again on its own connection would deliver messages out of
    // order; refuse it rather than wait on ourselves.
    if (proc == nullptr || dispatchingThread_.load() == std::this_thread::get_id()) {
        return E_INVALIDARG;
    }
    std::lock_guard lock(dispatchMutex_);
    if (ended_ || closed_) {
        return E_FAIL;
    }
    dispatchingThread_ = std::this_thread::get_id();
    while (!early_.empty() && !closed_) {
        std::vector<std::uint8_t> message = std::move(early_.front());
        early_.pop_front();
        Deliver(message, proc, context);
    }
    bool open = ReadArrived();
    std::span<const std::uint8_t> message;
    FrameStatus status = FrameStatus::NeedMore;
    while (!closed_ && (status = stream_.Next(message)) == FrameStatus::Packet) {
        Deliver(message, proc, context);
    }
    if (!closed_ && (!open || status == FrameStatus::Broken)) {
        DeliverLoss(proc, context);
    }
    dispatchingThread_ = std::thread::id{};
    return S_OK;
}

void Connection::Deliver(std::span<const std::uint8_t> message, DispatchProc proc, void* context) {
    // Copied into 8-byte aligned words so the doubles of a data message can be read in place.
    scratch_.resize((message.size() + 7) / 8);
    std::memcpy(scratch_.data(), message.data(), message.size());
    if (IdOf(message) == SIMCONNECT_RECV_ID_QUIT) {
        quitSeen_ = true;
    }
    proc(reinterpret_cast<SIMCONNECT_RECV*>(scratch_.data()), static_cast<DWORD>(message.size()),
         context);
}

void Connection::DeliverLoss(DispatchProc proc, void* context) {
    ended_ = true;
    EndStream();
    if (quitSeen_) {
        return;
    }
    // The server went away without its quit notice: tell the program as the server would
    // have, so it ends the link instead of believing itself connected.
    SIMCONNECT_RECV_QUIT quit{};
    quit.dwSize = sizeof quit;
    quit.dwVersion = serverVersion_;
    quit.dwID = SIMCONNECT_RECV_ID_QUIT;
    Deliver(std::span(reinterpret_cast<const std::uint8_t*>(&quit), sizeof quit), proc, context);
}

void Connection::EndStream() {
    sendable_ = false;
    platform::net::ShutDown(fd_);
}

void Connection::Close() {
    closed_ = true;
    FlushOutgoing(); // what the socket takes now still goes out ahead of the end
    EndStream();
}

} // namespace simconnect
