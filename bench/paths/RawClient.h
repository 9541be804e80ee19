// A measuring client of vrek-sim: one socket that asks for the flight sample on every visual
// frame and waits in the kernel for each one, so its arrival times are the simulator's send
// times as closely as loopback allows. Asked for nothing, it is a connection that stays quiet
// once it is open.
#pragma once

#include "bench/paths/Measures.h"
#include "platform/simconnect/protocol/PacketFramer.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vrekbench {

struct ArrivedSample {
    Clock::time_point at;
    std::string bytes; // the 72 bytes of the flight sample, as the trainer's monitor gets them
};

class RawClient {
public:
    enum class Asks { FlightSample, Nothing };

    // Connects to 127.0.0.1:port and opens; asks for the trainer's flight sample every frame
    // unless told to ask for nothing.
    explicit RawClient(std::uint16_t port, Asks asks = Asks::FlightSample);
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

    int fd_ = -1;
    std::uint32_t nextSendId_ = 1;
    wire::PacketFramer stream_{wire::kServerMessageBounds};
};

} // namespace vrekbench
