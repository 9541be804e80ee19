#include "platform/simconnect/Connection.h"

#include "platform/simconnect/Socket.h"
#include "platform/simconnect/protocol/Protocol.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace simconnect {

namespace {

using namespace std::chrono_literals;
using FrameStatus = wire::PacketFramer::Status;

constexpr auto kConnectTimeout = 1000ms;
constexpr auto kOpenAnswerTimeout = 5000ms;
// A server that takes no byte for this long has stopped; the packet cannot go out whole.
constexpr auto kSendStall = 5000ms;
// Enough for the largest message and more, yet bounded so one call always returns even while
// the server keeps sending.
constexpr std::size_t kReadBudget = std::size_t{2} * wire::kMaxServerMessage;

std::uint32_t IdOf(std::span<const std::uint8_t> message) {
    return wire::PeekU32(&message[8]);
}

} // namespace

std::shared_ptr<Connection> Connection::Open(const ServerAddress& address, const char* name,
                                             StopFlag stop) {
    int fd = ConnectWithin(address.host, address.port, kConnectTimeout, stop);
    if (fd < 0) {
        return nullptr;
    }
    auto connection = std::make_shared<Connection>(fd);
    if (FAILED(connection->Send(EncodeOpen(name))) || !connection->AwaitOpenAnswer(stop)) {
        return nullptr;
    }
    return connection;
}

Connection::Connection(int fd) : fd_(fd) {}

Connection::~Connection() {
    ::close(fd_);
}

HRESULT Connection::Send(Packet packet) {
    std::lock_guard lock(sendMutex_);
    if (!sendable_) {
        return E_FAIL;
    }
    wire::PokeU32(packet.data() + kSendIdOffset, nextSendId_++);
    if (!WriteAll(fd_, packet, kSendStall)) {
        // Part of a packet may be out: nothing sent after it could be read correctly.
        EndStream();
        return E_FAIL;
    }
    return S_OK;
}

// Waits in slices, so a raised stop flag ends the wait within one of them.
bool Connection::AwaitOpenAnswer(StopFlag stop) {
    auto deadline = std::chrono::steady_clock::now() + kOpenAnswerTimeout;
    for (;;) {
        std::span<const std::uint8_t> message;
        FrameStatus status;
        while ((status = stream_.Next(message)) == FrameStatus::Packet) {
            early_.emplace_back(message.begin(), message.end());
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
        if (WaitReadable(fd_, std::min(left, kStopSlice)) && !ReadArrived()) {
            return false;
        }
    }
}

bool Connection::ReadArrived() {
    std::array<std::uint8_t, std::size_t{64} * 1024> chunk;
    for (std::size_t total = 0; total < kReadBudget;) {
        std::size_t n = 0;
        switch (ReadSome(fd_, chunk, n)) {
        case ReadResult::Data:
            stream_.Append(std::span(chunk.data(), n));
            total += n;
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
    ::shutdown(fd_, SHUT_RDWR);
}

void Connection::Close() {
    closed_ = true;
    EndStream();
}

} // namespace simconnect
