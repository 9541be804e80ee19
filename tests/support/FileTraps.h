// Files that are not what a program expects in place of its own: a FIFO nobody opens the other
// end of, and a small file system of the test's own that fills up or is read-only.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace vrektest {

// Makes a FIFO at `path`; false when this file system cannot hold one.
bool MakeFifo(const std::filesystem::path& path);

// What may stand where a program reads a file, and is none.
enum class NotAFile { Fifo, LinkToFifo, Folder, EndlessDevice };

struct NotAFileCase {
    const char* name;
    NotAFile kind;
};

inline void PrintTo(const NotAFileCase& c, std::ostream* out) {
    *out << c.name;
}

inline constexpr NotAFileCase kNotAFileCases[] = {{"AFifo", NotAFile::Fifo},
                                                  {"ALinkToAFifo", NotAFile::LinkToFifo},
                                                  {"AFolder", NotAFile::Folder},
                                                  {"TheZeroDevice", NotAFile::EndlessDevice}};

// Makes it as `folder`/`name` and returns its path; the device is /dev/zero itself.
std::string MakeNotAFile(NotAFile kind, const std::filesystem::path& folder,
                         const std::string& name);

// Lets go of an open that waits on the FIFO at `path`: after `patience`, it opens the other end
// (a writer that goes at once, so a waiting reader sees the end; or a reader kept until this
// object goes, so a waiting writer writes). A program that never waits is never helped.
class FifoRelease {
public:
    explicit FifoRelease(std::filesystem::path path,
                         std::chrono::milliseconds patience = std::chrono::seconds(10));
    ~FifoRelease();
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

    // True when an open had to be let go: the program waited on the FIFO.
    bool Released() const { return released_; }

private:
    void Watch(std::chrono::milliseconds patience);

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> released_{false};
    int reader_ = -1;
    std::thread watcher_;
};

struct PrivateFileSystem {
    std::filesystem::path mountPoint; // an empty folder
    std::size_t bytes;                // the tmpfs size
    bool readOnly = false;            // remounted read-only after `prepare`
};

// Runs `prepare` and then `body` in a child process that has a tmpfs of its own mounted at
// `fs.mountPoint`; only files outside the mount point are seen by this process afterwards.
// Returns why it cannot be arranged on this machine (it needs the right to mount), or nothing
// once the child has run or failed: a child that fails leaves no record for the test.
std::optional<std::string> RunOnPrivateFileSystem(const PrivateFileSystem& fs,
                                                  const std::function<void()>& prepare,
                                                  const std::function<void()>& body);

} // namespace vrektest
