// A measuring client of vrek-sim: one socket that asks for the flight sample on every visual
// frame and waits in the kernel for each one, so its arrival times are the simulator's send
// times as closely as loopback allows. Asked to, it also takes the kernel's receive stamp of
// each sample: on loopback the receiving side of TCP runs inside the simulator's send, so the
// stamp is the send's own time, whenever this process comes to read it. Asked for nothing, it is
// a connection that stays quiet once it is open.
#pragma once

#include "bench/paths/Measures.h"
#include "platform/simconnect/protocol/PacketFramer.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vrekbench {

struct ArrivedSample {
    Clock::time_point at;
    std::string bytes; // the 72 bytes of the flight sample, as the trainer's monitor gets them
    // The kernel's stamp (wall clock) where it tells this sample's send alone. Samples that
    // waited together in the socket share the last one's stamp, so only that one keeps it.
    std::optional<std::chrono::system_clock::time_point> sent;
};

class RawClient {
public:
    enum class Asks { FlightSample, Nothing };

    // Connects to 127.0.0.1:port and opens; asks for the trainer's flight sample every frame
    // unless told to ask for nothing. With `stampSends`, the kernel stamps what arrives and the
    // samples carry `sent`.
    explicit RawClient(std::uint16_t port, Asks asks = Asks::FlightSample, bool stampSends = false);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Reads what has arrived (the socket must be readable) and appends the samples in it,
    // stamped with `now`; false once the simulator has gone.
    bool ReadSamples(Clock::time_point now, std::vector<ArrivedSample>& into);

private:
    void Send(std::vector<std::uint8_t> packet);
    // One receive into `chunk`, with the kernel's stamp of its last byte when asked for.
    ssize_t Receive(std::span<std::uint8_t> chunk,
                    std::optional<std::chrono::system_clock::time_point>& stamp);

    int fd_ = -1;
    bool stampSends_ = false;
    std::uint32_t nextSendId_ = 1;
    wire::PacketFramer stream_{wire::kServerMessageBounds};
};

} // namespace vrekbench
