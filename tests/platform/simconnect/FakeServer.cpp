#include "tests/platform/simconnect/FakeServer.h"

#include "platform/simconnect/SimConnect.h"
#include "platform/simconnect/protocol/Protocol.h"
#include "tests/support/LoopbackListener.h"

namespace simconnect_test {

namespace {

constexpr std::uint32_t kServerVersion = 3;

Bytes Message(std::uint32_t id, std::initializer_list<std::uint32_t> fields) {
    wire::PacketWriter w(id, kServerVersion);
    for (std::uint32_t f : fields) {
        w.U32(f);
    }
    return w.Finish();
}

} // namespace

Bytes RecvOpenMessage() {
    wire::PacketWriter w(SIMCONNECT_RECV_ID_OPEN, kServerVersion);
    w.FixedString("fake-sim", wire::kNameField);
    for (std::uint32_t v : {1u, 2u, 3u, 4u, 10u, 0u, 61242u, 0u, 0u, 0u}) {
        w.U32(v);
    }
    return w.Finish();
}

Bytes RecvQuitMessage() {
    return Message(SIMCONNECT_RECV_ID_QUIT, {});
}

Bytes RecvEventMessage(std::uint32_t group, std::uint32_t event, std::uint32_t data) {
    return Message(SIMCONNECT_RECV_ID_EVENT, {group, event, data});
}

Bytes RecvExceptionMessage(std::uint32_t exception, std::uint32_t sendId, std::uint32_t index) {
    return Message(SIMCONNECT_RECV_ID_EXCEPTION, {exception, sendId, index});
}

Bytes RecvDataMessage(std::uint32_t request, std::span<const double> values) {
    wire::PacketWriter w(SIMCONNECT_RECV_ID_SIMOBJECT_DATA, kServerVersion);
    for (std::uint32_t f :
         {request, 0u, 1u, 0u, 1u, 1u, static_cast<std::uint32_t>(values.size())}) {
        w.U32(f);
    }
    for (double v : values) {
        w.F64(v);
    }
    return w.Finish();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

FakeServer::FakeServer() : FakeServer(Options{}) {}

FakeServer::FakeServer(Options options) : options_(std::move(options)) {
    vrektest::LoopbackListener listener = vrektest::ListenOnLoopback();
    listenFd_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
}

FakeServer::~FakeServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
    std::lock_guard lock(mutex_);
    DropClientLocked(false);
    vrektest::CloseSocket(listenFd_);
}

void FakeServer::Serve() {
    for (;;) {
        vrektest::TestSocket client = -1;
        bool holding = false; // the client stays connected, unread
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
            client = clientFd_;
            holding = client >= 0 && answered_ && !options_.readAfterOpen;
        }
        if (holding) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (vrektest::WaitReadable(client >= 0 ? client : listenFd_, 10)) {
            client >= 0 ? ReadClient() : AcceptClient();
        }
    }
}

void FakeServer::AcceptClient() {
    std::lock_guard lock(mutex_);
    if (clientSeen_) {
        return;
    }
    clientFd_ = vrektest::AcceptClient(listenFd_);
    if (clientFd_ >= 0) {
        clientSeen_ = true;
        changed_.notify_all();
    }
}

void FakeServer::ReadClient() {
    std::uint8_t chunk[64 * 1024];
    bool openArrived = false;
    {
        std::lock_guard lock(mutex_);
        if (clientFd_ < 0) {
            return;
        }
        const std::ptrdiff_t n = vrektest::ReceiveNow(clientFd_, chunk, sizeof chunk);
        if (n <= 0) {
            if (n != -1) {
                clientGone_ = true;
                DropClientLocked(false);
                changed_.notify_all();
            }
            return;
        }
        pending_.Append(std::span(chunk, static_cast<std::size_t>(n)));
        std::span<const std::uint8_t> packet;
        while (pending_.Next(packet) == wire::PacketFramer::Status::Packet) {
            openArrived |= wire::PeekU32(&packet[8]) ==
                           (wire::kTypeFlag | static_cast<std::uint32_t>(wire::PacketType::Open));
            packets_.emplace_back(packet.begin(), packet.end());
        }
        changed_.notify_all();
    }
    if (openArrived) {
        AnswerOpen();
    }
}

void FakeServer::AnswerOpen() {
    if (options_.answerOpen) {
        {
            std::lock_guard lock(mutex_);
            answered_ = true;
        }
        Send(Concat({options_.beforeOpenAnswer, options_.openAnswer, options_.afterOpenAnswer}));
    }
}

std::vector<Bytes> FakeServer::Packets() {
    std::lock_guard lock(mutex_);
    return packets_;
}

std::vector<Bytes> FakeServer::WaitForPackets(std::size_t n, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return packets_.size() >= n; });
    return packets_;
}

bool FakeServer::WaitForClient(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return clientSeen_; });
}

bool FakeServer::WaitForClientGone(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return clientGone_; });
}

void FakeServer::Send(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    while (clientFd_ >= 0 && !bytes.empty()) {
        const std::ptrdiff_t n = vrektest::SendSome(clientFd_, bytes.data(), bytes.size());
        if (n <= 0) {
            return;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
}

void FakeServer::CloseClient() {
    std::lock_guard lock(mutex_);
    DropClientLocked(false);
}

void FakeServer::ResetClient() {
    std::lock_guard lock(mutex_);
    DropClientLocked(true);
}

void FakeServer::DropClientLocked(bool reset) {
    if (clientFd_ < 0) {
        return;
    }
    vrektest::CloseSocket(clientFd_, reset);
    clientFd_ = -1;
}

} // namespace simconnect_test
