#include "tests/support/FileTraps.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vrektest {

namespace {

constexpr int kCannotMount = 77;
constexpr auto kChildLimit = std::chrono::seconds(20);

// In the child: a mount namespace of its own, so the tmpfs goes with it.
bool MountPrivateTmpfs(const PrivateFileSystem& fs) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr)) {
        return false;
    }
    const std::string options = "size=" + std::to_string(fs.bytes);
    return mount("tmpfs", fs.mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool MakeReadOnly(const PrivateFileSystem& fs) {
    return mount(nullptr, fs.mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

std::optional<int> WaitForChild(pid_t child) {
    const auto until = std::chrono::steady_clock::now() + kChildLimit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        usleep(1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

bool MakeFifo(const std::filesystem::path& path) {
    return mkfifo(path.c_str(), 0600) == 0;
}

std::string MakeNotAFile(NotAFile kind, const std::filesystem::path& folder,
                         const std::string& name) {
    const std::filesystem::path path = folder / name;
    switch (kind) {
    case NotAFile::Fifo:
        MakeFifo(path);
        break;
    case NotAFile::LinkToFifo:
        MakeFifo(folder / (name + ".fifo"));
        std::filesystem::create_symlink(folder / (name + ".fifo"), path);
        break;
    case NotAFile::Folder:
        std::filesystem::create_directory(path);
        break;
    case NotAFile::EndlessDevice:
        return "/dev/zero";
    }
    return path.string();
}

FifoRelease::FifoRelease(std::filesystem::path path, std::chrono::milliseconds patience)
    : path_(std::move(path)), watcher_([this, patience] { Watch(patience); }) {}

FifoRelease::~FifoRelease() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    done_.notify_all();
    watcher_.join();
    if (reader_ >= 0) {
        close(reader_);
    }
}

void FifoRelease::Watch(std::chrono::milliseconds patience) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (done_.wait_for(lock, patience, [this] { return finished_; })) {
        return;
    }
    released_ = true;
    // A writer opens without waiting only while a reader is there: the one that waits.
    const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) {
        close(writer);
        return;
    }
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

std::optional<std::string> RunOnPrivateFileSystem(const PrivateFileSystem& fs,
                                                  const std::function<void()>& prepare,
                                                  const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0) {
        return "cannot start a child process";
    }
    if (child == 0) {
        if (!MountPrivateTmpfs(fs)) {
            _exit(kCannotMount);
        }
        prepare();
        if (fs.readOnly && !MakeReadOnly(fs)) {
            _exit(kCannotMount);
        }
        body();
        _exit(0);
    }
    // Whatever else goes wrong in the child leaves its record missing, which fails the test.
    if (WaitForChild(child) == kCannotMount) {
        return "this machine does not let the test mount a tmpfs of its own (needs root)";
    }
    return std::nullopt;
}

} // namespace vrektest
