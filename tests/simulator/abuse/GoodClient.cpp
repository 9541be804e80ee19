/*
 * Keeps one well-behaved connection busy on its own thread while the test's thread reads how
 * regularly samples arrive. Run opens the client, asks for the data and adds each sample to the
 * current window; TakeWindow hands that window over and starts the next. Both take mutex_ for the
 * window and its times, while atomic flags carry start, failure and stop.
 */
#include "tests/simulator/abuse/GoodClient.h"

#include "tests/simulator/server/RawClient.h"
#include "tests/simulator/server/TestPackets.h"

namespace vrektest {

// thread_ is declared last, so the flags, the mutex and the window exist before Run uses them.
GoodClient::GoodClient(std::uint16_t port) : thread_([this, port] { Run(port); }) {}

GoodClient::~GoodClient() {
    stop_ = true;
    thread_.join();
}

bool GoodClient::WaitStarted(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    while (!started_ && !failed_ && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return started_;
}

SampleWindow GoodClient::TakeWindow() {
    std::lock_guard lock(mutex_);
    Clock::time_point now = Clock::now();
    SampleWindow w = window_;
    w.length = std::chrono::duration_cast<std::chrono::milliseconds>(now - windowStart_);
    // The silence still running counts too: with the last sample 700 ms ago, worstGap is at least
    // 700 ms.
    if (last_ != Clock::time_point{}) {
        w.worstGap = std::max(w.worstGap,
                              std::chrono::duration_cast<std::chrono::milliseconds>(now - last_));
    }
    window_ = {};
    windowStart_ = now;
    last_ = now; // a gap is measured within one window only
    return w;
}

void GoodClient::Run(std::uint16_t port) {
    RawClient client(port);
    PacketBuilder packets(3);
    if (!OpenClient(client, packets, "good") ||
        !client.Send(packets.AddToDataDefinition(1, "PLANE ALTITUDE", "feet")) ||
        !client.Send(packets.AddToDataDefinition(1, "PLANE LATITUDE", "degrees")) ||
        !client.Send(packets.RequestDataOnSimObject(1, 1, 0, 3))) {
        failed_ = true;
        return;
    }
    while (!stop_) {
        // The 200 ms limit lets the loop look at stop_ even when nothing arrives, so that the
        // destructor's join can end.
        auto message = client.Receive(std::chrono::milliseconds(200));
        if (!message) {
            continue;
        }
        if (U32At(*message, 8) != kRecvSimObjectData) {
            continue;
        }
        std::lock_guard lock(mutex_);
        Clock::time_point now = Clock::now();
        if (last_ != Clock::time_point{}) {
            window_.worstGap =
                std::max(window_.worstGap,
                         std::chrono::duration_cast<std::chrono::milliseconds>(now - last_));
        }
        last_ = now;
        ++window_.samples;
        started_ = true;
    }
}

} // namespace vrektest
