// fgfs as vrek-sim's gateway sees it, for tests of the process: a props server and one line
// about every 16 ms; stopped, it keeps its connection and sends and answers nothing; frozen, its
// lines keep one flight-model clock.
#pragma once

#include "tests/simulator/flightgear/FakeProps.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace fgtest {

// A port nothing listens on now, of the given socket type, for a fake fgfs to take later.
std::uint16_t FreePort(int type);

// How fgfs's flight model stands still while fgfs renders on.
enum class Freeze { None, Paused, ClockStopped };

class FakeFgfs {
public:
    FakeFgfs(std::uint16_t propsPort, std::uint16_t streamPort);
    ~FakeFgfs();
    FakeFgfs(const FakeFgfs&) = delete;
    FakeFgfs& operator=(const FakeFgfs&) = delete;

    bool listening() const { return props_.port() != 0; }
    FakeProps& props() { return props_; }
    void Stop(bool stopped);
    void SetFreeze(Freeze freeze) { freeze_ = freeze; }

private:
    FakeProps props_;
    FakeStream stream_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> stopped_{false};
    std::atomic<Freeze> freeze_{Freeze::None};
    std::thread thread_;
};

} // namespace fgtest
