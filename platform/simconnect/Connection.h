// One connection with the simulator: the socket, the serialised sending that never waits on the
// server, and the receiving side that frames messages and hands them to the program's procedure.
#pragma once

#include "platform/simconnect/ClientPackets.h"
#include "platform/simconnect/ConfigFile.h"
#include "platform/simconnect/OutgoingQueue.h"
#include "platform/simconnect/SimConnect.h"
#include "platform/simconnect/SimulatorChoice.h"
#include "platform/simconnect/protocol/PacketFramer.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace simconnect {

class Connection {
public:
    // Connects, sends Open and waits for the server's RECV_OPEN. Null on any failure, or once
    // `stop` (when not null) is raised, with nothing left open.
    static std::shared_ptr<Connection> Open(const ServerAddress& address, const char* name,
                                            const std::atomic<bool>* stop);

    // `simulator` is the protocol every packet on this connection states.
    explicit Connection(platform::net::Socket fd,
                        const SimulatorChoice& simulator = DefaultSimulator());
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Puts the next send id into the packet and queues it whole, writing what the socket takes
    // without waiting; packets from several threads never interleave. Fails once the connection
    // is lost or closed; a server that takes nothing for the stall time, or lets the queue grow
    // past its limit, ends the connection as a lost one.
    HRESULT Send(Packet packet);
    // Runs the procedure for each whole message that has arrived, without waiting for more.
    HRESULT Dispatch(DispatchProc proc, void* context);
    // Ends the connection; the socket itself is released with the last user.
    void Close();
    const SimulatorChoice& simulator() const { return simulator_; }

private:
    using AlignedMessage = std::vector<std::uint64_t>;

    bool AwaitOpenAnswer(const std::atomic<bool>* stop);
    // Keeps a message that came before the open answer; false once they pass their limit.
    bool HoldEarly(std::span<const std::uint8_t> message);
    // Writes what waits to be sent, as far as the socket takes it now.
    void FlushOutgoing();
    // Reads what has arrived into the stream; false when the connection has ended.
    bool ReadArrived();
    void Deliver(std::span<const std::uint8_t> message, DispatchProc proc, void* context);
    void DeliverLoss(DispatchProc proc, void* context);
    void EndStream();

    const platform::net::Socket fd_;
    const SimulatorChoice simulator_;
    std::atomic<bool> sendable_{true};
    std::atomic<bool> closed_{false};

    std::mutex sendMutex_;
    DWORD nextSendId_ = 1;
    OutgoingQueue outgoing_;
    // Whether the queue holds bytes, written under sendMutex_: the dispatch of an idle link
    // learns that nothing waits to go out without the lock or a look at the clock.
    std::atomic<bool> queued_{false};

    std::mutex dispatchMutex_;
    std::atomic<std::thread::id> dispatchingThread_{};
    wire::PacketFramer stream_{wire::kServerMessageBounds};
    std::deque<std::vector<std::uint8_t>> early_; // arrived while Open waited for its answer
    std::size_t earlyBytes_ = 0;
    AlignedMessage scratch_;
    DWORD serverVersion_ = 0;
    bool quitSeen_ = false;
    bool ended_ = false;
};

} // namespace simconnect
