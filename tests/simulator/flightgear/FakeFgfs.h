// fgfs as vrek-sim's gateway sees it, for tests of the process: a props server and one line
// about every 16 ms; stopped, it keeps its connection and sends and answers nothing.
#pragma once

#include "tests/simulator/flightgear/FakeProps.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace fgtest {

// A port nothing listens on now, of the given socket type, for a fake fgfs to take later.
std::uint16_t FreePort(int type);

class FakeFgfs {
public:
    FakeFgfs(std::uint16_t propsPort, std::uint16_t streamPort);
    ~FakeFgfs();
    FakeFgfs(const FakeFgfs&) = delete;
    FakeFgfs& operator=(const FakeFgfs&) = delete;

    bool listening() const { return props_.port() != 0; }
    void Stop(bool stopped);

private:
    FakeProps props_;
    FakeStream stream_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> stopped_{false};
    std::thread thread_;
};

} // namespace fgtest
