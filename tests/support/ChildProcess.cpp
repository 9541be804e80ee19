#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vrektest {

namespace {

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Between fork and exec only async-signal-safe calls are made.
[[noreturn]] void RunChild(pid_t parent, int in, int out, const char* workdir, char** argv,
                           char** envp) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(127);
    }
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    if (workdir != nullptr && chdir(workdir) != 0) {
        _exit(127);
    }
    execve(argv[0], argv, envp);
    _exit(127);
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, std::vector<std::string> env,
                           std::string workdir) {
    // A child that is gone must not end the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> environment(env);
    for (char** e = environ; *e != nullptr; ++e) {
        environment.emplace_back(*e);
    }
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(environment);
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
        return;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        RunChild(parent, in[0], out[1], workdir.empty() ? nullptr : workdir.c_str(), args.data(),
                 envp.data());
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    if (pid_ < 0) {
        close(out[0]);
        return;
    }
    reader_ = std::thread([this, fd = out[0]] { ReadOutput(fd); });
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    CloseStdin();
    if (reader_.joinable()) {
        reader_.join();
    }
}

void ChildProcess::ReadOutput(int fd) {
    std::string pending;
    char chunk[4096];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        pending.append(chunk, static_cast<std::size_t>(n));
        std::lock_guard lock(mutex_);
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            lines_.push_back(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
        changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mutex_);
    if (!pending.empty()) {
        lines_.push_back(pending);
    }
    outputEnded_ = true;
    changed_.notify_all();
}

bool ChildProcess::SendLine(std::string_view line) {
    if (stdin_ < 0) {
        return false;
    }
    std::string text(line);
    text.push_back('\n');
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(stdin_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void ChildProcess::CloseStdin() {
    if (stdin_ >= 0) {
        close(stdin_);
        stdin_ = -1;
    }
}

std::vector<std::string> ChildProcess::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::size_t ChildProcess::LineCount() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::optional<std::string>
ChildProcess::WaitForLine(const std::function<bool(const std::string&)>& match,
                          std::chrono::milliseconds timeout, std::size_t from) const {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (std::size_t i = from;; ++i) {
        while (i >= lines_.size()) {
            if (outputEnded_) {
                return std::nullopt;
            }
            if (changed_.wait_until(lock, deadline) == std::cv_status::timeout &&
                i >= lines_.size()) {
                return std::nullopt;
            }
        }
        if (match(lines_[i])) {
            return lines_[i];
        }
    }
}

bool ChildProcess::WaitForOutputEnd(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return outputEnded_; });
}

void ChildProcess::Signal(int sig) {
    if (pid_ > 0 && !status_) {
        kill(pid_, sig);
    }
}

void ChildProcess::Kill() {
    Signal(SIGKILL);
}

std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) {
        return std::nullopt;
    }
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return status_;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

} // namespace vrektest
