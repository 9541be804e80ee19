// A child process for tests: standard input to write to, standard output read line by line
// on a background thread, and bounded waits for lines and for the exit. The child is killed
// when the test process dies (it must be started from a thread that lives as long as it does,
// such as the test's own) and when the object is destroyed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace vrektest {

class ChildProcess {
public:
    // argv[0] is the program's path. `env` adds NAME=VALUE entries to this process's
    // environment; `workdir` empty keeps the current directory.
    explicit ChildProcess(std::vector<std::string> argv, std::vector<std::string> env = {},
                          std::string workdir = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // One line to the child's standard input (a newline is added); false once it is closed.
    bool SendLine(std::string_view line);
    void CloseStdin();

    std::vector<std::string> Lines() const;
    std::size_t LineCount() const;
    // The first line at or after index `from` that `match` accepts, waiting at most `timeout`.
    std::optional<std::string> WaitForLine(const std::function<bool(const std::string&)>& match,
                                           std::chrono::milliseconds timeout,
                                           std::size_t from = 0) const;
    // True once standard output has ended, waiting at most `timeout`.
    bool WaitForOutputEnd(std::chrono::milliseconds timeout) const;

    void Signal(int sig);
    void Kill();
    // The exit code, or 128 + the signal that ended it; nothing if it still runs at `timeout`.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);

private:
    void ReadOutput(int fd);

    pid_t pid_ = -1;
    int stdin_ = -1;
    std::optional<int> status_;
    std::thread reader_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> lines_;
    bool outputEnded_ = false;
};

// The resident set of a process in kB; -1 when it cannot be read.
long ResidentKb(pid_t pid);

} // namespace vrektest
