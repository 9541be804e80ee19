#include "tests/simlink/LinkRecorder.h"

#include <algorithm>

void LinkRecorder::OnStatus(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

void LinkRecorder::PostStatusNotice() {
    // The text is read on the notice, as the window does.
    StatusNotice notice{GetStatusText(), Clock::now()};
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(mutex_);
        hook = hook_;
    }
    if (hook) {
        hook(notice.text);
    }
    std::lock_guard lock(mutex_);
    statuses_.push_back(std::move(notice));
    changed_.notify_all();
}

void LinkRecorder::PostReportNotice(const LandingResult& result) {
    std::lock_guard lock(mutex_);
    reports_.push_back(result);
    changed_.notify_all();
}

bool LinkRecorder::WaitForStatus(const std::string& text, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        return std::any_of(statuses_.begin(), statuses_.end(),
                           [&](const StatusNotice& notice) { return notice.text == text; });
    });
}

bool LinkRecorder::WaitForReports(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return reports_.size() >= count; });
}

std::vector<LinkRecorder::StatusNotice> LinkRecorder::Statuses() const {
    std::lock_guard lock(mutex_);
    return statuses_;
}

std::vector<std::string> LinkRecorder::StatusTexts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const StatusNotice& notice : statuses_) {
        texts.push_back(notice.text);
    }
    return texts;
}

std::vector<LandingResult> LinkRecorder::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}
