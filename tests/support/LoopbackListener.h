// A TCP socket listening on 127.0.0.1 at a port the system picks: the start of every stand-in
// server a test runs. A test program that cannot listen on loopback can test nothing over
// sockets, so it ends with a message instead of going on without a server.
#pragma once

#include <cstdint>

namespace vrektest {

struct LoopbackListener {
    int fd = -1;
    std::uint16_t port = 0;
};

// `receiveBuffer` above 0 is set before listening, so every accepted client inherits it.
LoopbackListener ListenOnLoopback(int backlog = 8, int receiveBuffer = 0);

} // namespace vrektest
