/*
 * Wraps one epoll descriptor: the constructor opens it, the destructor closes it, and every
 * registration goes through it. Reporting is level-triggered, so a descriptor left partly read is
 * ready again at the next Wait. The span Wait hands out points into the object's own array, so the
 * next Wait overwrites it.
 */
#include "simulator/server/ReadySet.h"

#include <cerrno>
#include <ctime>
#include <unistd.h>

namespace simulator::server {

ReadySet::ReadySet() : fd_(epoll_create1(EPOLL_CLOEXEC)) {}

ReadySet::~ReadySet() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool ReadySet::Control(int op, int fd, std::uint64_t key, bool write) {
    epoll_event event{};
    event.events = EPOLLIN | (write ? EPOLLOUT : 0u);
    event.data.u64 = key;
    return epoll_ctl(fd_, op, fd, &event) == 0;
}

bool ReadySet::Watch(int fd, std::uint64_t key, bool write) {
    return Control(EPOLL_CTL_ADD, fd, key, write);
}

void ReadySet::Change(int fd, std::uint64_t key, bool write) {
    Control(EPOLL_CTL_MOD, fd, key, write);
}

void ReadySet::Forget(int fd) {
    epoll_ctl(fd_, EPOLL_CTL_DEL, fd, nullptr);
}

bool ReadySet::Wait(std::chrono::nanoseconds timeout, std::span<const epoll_event>& ready) {
    const auto ns = timeout.count();
    int n = -1;
    if (fineWait_) {
        const timespec wait{static_cast<time_t>(ns / 1'000'000'000),
                            static_cast<long>(ns % 1'000'000'000)};
        n = epoll_pwait2(fd_, ready_.data(), static_cast<int>(ready_.size()), &wait, nullptr);
        // Only ENOSYS and EPERM turn the fine wait off, and for good; the same call then goes on
        // to epoll_wait. A signal (EINTR) leaves it on.
        fineWait_ = n >= 0 || (errno != ENOSYS && errno != EPERM);
    }
    if (!fineWait_) {
        // Rounded up, so a deadline is never woken for before it has passed.
        const auto ms = static_cast<int>((ns + 999'999) / 1'000'000);
        n = epoll_wait(fd_, ready_.data(), static_cast<int>(ready_.size()), ms);
    }
    ready = std::span(ready_).first(n > 0 ? static_cast<std::size_t>(n) : 0);
    return n >= 0 || errno == EINTR;
}

} // namespace simulator::server
