/*
 * Runs a sender thread that builds one telemetry line per pass from atomic flags set by the test's
 * thread, while the props server answers separately. Stopping silences both channels without
 * closing either.
 */
#include "tests/simulator/flightgear/FakeFgfs.h"

#include "tests/simulator/flightgear/StreamLines.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace fgtest {

using namespace std::chrono_literals;

// Binding to port 0 lets the kernel choose; closing frees the port, so another process may take it
// before the caller does.
std::uint16_t FreePort(int type) {
    int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    close(fd);
    return ntohs(a.sin_port);
}

FakeFgfs::FakeFgfs(std::uint16_t propsPort, std::uint16_t streamPort)
    : props_(propsPort), stream_(streamPort) {
    thread_ = std::thread([this] {
        for (int frame = 0; !stop_;) {
            const Freeze freeze = freeze_;
            // Frame 90 reads 1.5 s; any freeze holds that value, though a mere stop lets it run on
            // unsent.
            frame += freeze == Freeze::None ? 1 : 0;
            if (!stopped_) {
                stream_.Send(Line({{"/position/altitude-agl-ft", "900"},
                                   {kSimTime, std::to_string(frame / 60.0)},
                                   {"/sim/freeze/master", freeze == Freeze::Paused ? "1" : "0"}}) +
                             "\n");
            }
            std::this_thread::sleep_for(16ms);
        }
    });
}

FakeFgfs::~FakeFgfs() {
    stop_ = true;
    // Joined before the members the thread uses are destroyed.
    thread_.join();
}

void FakeFgfs::Stop(bool stopped) {
    stopped_ = stopped;
    props_.SetSilent(stopped);
}

} // namespace fgtest
