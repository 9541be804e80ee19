// The UDP socket fgfs's generic output arrives on, bound to 127.0.0.1 only. Each datagram
// carries one line (or, after a hiccup, several); partial lines are never joined across
// datagrams, since UDP keeps each one whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace simulator::flightgear {

class StreamSocket {
public:
    StreamSocket() = default;
    StreamSocket(const StreamSocket&) = delete;
    StreamSocket& operator=(const StreamSocket&) = delete;
    ~StreamSocket();

    // Binds 127.0.0.1:port (0 picks a free port); false with `error` set when it cannot.
    bool Bind(std::uint16_t port, std::string& error);
    std::uint16_t port() const { return port_; }
    int fd() const { return fd_; }

    // Every line received since the last call, oldest first, without its line break.
    std::vector<std::string> TakeLines();

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

} // namespace simulator::flightgear
