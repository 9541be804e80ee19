// A listener that never accepts, with its queue filled, so a further connect gets no answer
// at all: the same as a server machine that has gone silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace simconnect_test {

class FullListener {
public:
    FullListener();
    ~FullListener();
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;

    std::uint16_t port() const { return port_; }
    bool filled() const { return filled_; }

private:
    int listen_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> fillers_;
    bool filled_ = false;
};

// How many connects from this machine to 127.0.0.1:port are still waiting for the server's
// first answer (the kernel's SYN-SENT state), as /proc/net/tcp lists them.
std::size_t ConnectsAwaitingAnswer(std::uint16_t port);

} // namespace simconnect_test
