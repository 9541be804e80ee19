// The client every attack must leave alone: it opens, asks for two variables every frame and
// notes when each sample comes, on a thread of its own.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vrektest {

struct SampleWindow {
    std::uint64_t samples = 0;
    std::chrono::milliseconds worstGap{0};
    std::chrono::milliseconds length{0};
};

class GoodClient {
public:
    explicit GoodClient(std::uint16_t port);
    ~GoodClient();
    GoodClient(const GoodClient&) = delete;
    GoodClient& operator=(const GoodClient&) = delete;

    // True once its first sample has come.
    bool WaitStarted(std::chrono::milliseconds timeout);
    // What came since the last call, and a new window begun.
    SampleWindow TakeWindow();
    bool failed() const { return failed_; }

private:
    void Run(std::uint16_t port);

    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::atomic<bool> started_{false};
    std::mutex mutex_;
    using Clock = std::chrono::steady_clock;
    Clock::time_point windowStart_ = Clock::now();
    Clock::time_point last_{};
    SampleWindow window_;
    std::thread thread_;
};

} // namespace vrektest
