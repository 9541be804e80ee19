// The UDP socket vrek-sim speaks to X-Plane's data interface through. X-Plane answers an RREF
// to the address it came from, so the socket is bound to a port of its own (on 127.0.0.1, or on
// every interface when X-Plane is on another machine); datagrams from any other host than
// X-Plane's are dropped unread.
#pragma once

#include "simulator/xplane/Packets.h"
#include "simulator/xplane/XPlaneAddress.h"

#include <string>
#include <vector>

namespace simulator::xplane {

class XPlaneSocket {
public:
    XPlaneSocket() = default;
    XPlaneSocket(const XPlaneSocket&) = delete;
    XPlaneSocket& operator=(const XPlaneSocket&) = delete;
    ~XPlaneSocket();

    bool Open(const XPlaneAddress& xplane, std::string& error);
    int fd() const { return fd_; }
    std::uint16_t port() const { return port_; }

    // Nothing is sent while X-Plane is not there yet: UDP loses it, which is why the source
    // subscribes again until frames come.
    void Send(const Bytes& packet) const;
    // Every datagram from X-Plane's host since the last call, oldest first.
    std::vector<std::string> Receive();

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    XPlaneAddress xplane_;
};

} // namespace simulator::xplane
