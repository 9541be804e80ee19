// The simulator's descriptors in one epoll set, each registered once with a key of the caller's
// choosing, and one wait that tells which are ready: a turn of the run loop costs one system call
// however many clients there are, where a poll() hands the kernel every descriptor again.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <sys/epoll.h>

namespace simulator::server {

class ReadySet {
public:
    ReadySet();
    ~ReadySet();
    ReadySet(const ReadySet&) = delete;
    ReadySet& operator=(const ReadySet&) = delete;

    // False when the kernel gave no epoll set.
    bool ok() const { return fd_ >= 0; }

    // Watches `fd` for reading (and for writing too with `write`) under `key`, until Forget or
    // its close; false for one epoll cannot watch (a regular file, /dev/null, none open). Change
    // moves a watched descriptor's interest.
    bool Watch(int fd, std::uint64_t key, bool write = false);
    void Change(int fd, std::uint64_t key, bool write);
    void Forget(int fd);

    // Waits at most `timeout` for any watched descriptor; what is ready, each with its key in
    // `data.u64`. Empty on a timeout or a signal; false when the wait itself failed.
    bool Wait(std::chrono::nanoseconds timeout, std::span<const epoll_event>& ready);

private:
    bool Control(int op, int fd, std::uint64_t key, bool write);

    int fd_ = -1;
    // Kernels (or sandboxes) without the nanosecond wait get the millisecond one.
    bool fineWait_ = true;
    // Room for every client and the loop's own descriptors; more ready than this come next turn.
    std::array<epoll_event, 72> ready_{};
};

} // namespace simulator::server
