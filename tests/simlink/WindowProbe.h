// The window thread as the link's faults reach it: a timer (every 20 ms unless told) that makes the
// window's calls on the link (the in-simulator text, the weather, the hidden position request) and
// keeps the longest time those calls took. That time can only grow through the link and the client
// library; how late each tick began is kept too, though the machine's load adds to that.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

class WindowProbe {
public:
    // `textBytes`: the length of the text each tick scrolls in the simulator.
    explicit WindowProbe(std::size_t textBytes = 200,
                         std::chrono::milliseconds tick = std::chrono::milliseconds(20));
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    void Stop();
    double SlowestCallMs() const;
    double LatestTickMs() const;
    std::size_t Ticks() const;

private:
    void Run();

    std::string text_;
    std::chrono::milliseconds tick_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    double slowestCallMs_ = 0;
    double latestTickMs_ = 0;
    std::size_t ticks_ = 0;
    std::thread thread_;
};
