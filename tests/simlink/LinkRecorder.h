// A LinkNotifier that records every notice with the status text it announced and when it came,
// so a test can wait for a notice and check the order and spacing of them.
#pragma once

#include "simlink/LinkState.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class LinkRecorder : public LinkNotifier {
public:
    using Clock = std::chrono::steady_clock;

    struct StatusNotice {
        std::string text;
        Clock::time_point at;
    };

    // Runs on the link thread inside each status post, with the text it announces, before the
    // link goes on: what a window could do at the earliest moment it hears of a change.
    void OnStatus(std::function<void(const std::string&)> hook);

    void PostStatusNotice() override;
    void PostReportNotice(const LandingResult& result) override;

    // Waits until `text` has been announced; false when `timeout` passes first.
    bool WaitForStatus(const std::string& text, std::chrono::milliseconds timeout);
    // Waits until `count` reports have arrived; false when `timeout` passes first.
    bool WaitForReports(std::size_t count, std::chrono::milliseconds timeout);

    std::vector<StatusNotice> Statuses() const;
    std::vector<std::string> StatusTexts() const;
    std::vector<LandingResult> Reports() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void(const std::string&)> hook_;
    std::vector<StatusNotice> statuses_;
    std::vector<LandingResult> reports_;
};
