// The program's own files (the runway file, METAR files, the report file, recorded traces):
// opening, reading and appending, the same on every platform. Only a regular file is taken, and
// no call waits for a peer: a FIFO, a pipe, a device or a folder in a file's place would make a
// read or a write wait for ever or never end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::files {

// An open file: a descriptor on POSIX, a HANDLE on Windows.
using Handle = std::intptr_t;
inline constexpr Handle kNoFile = -1;

enum class Access {
    Read,   // an existing file, from its start
    Append, // created when missing; every write goes to its end
};

// Why an open failed, for the caller to decide and for a message to name.
struct OpenFailure {
    bool missing = false; // nothing at the path (a missing folder on the way counts too)
    std::string text;     // the reason as the platform words it, or "not a regular file"
};

// Opens `path` (UTF-8) for `access`. kNoFile on failure, with the reason in `failure` when given.
Handle Open(const std::string& path, Access access, OpenFailure* failure = nullptr);

// Reads up to `size` bytes: the count, 0 at the file's end, -1 on a failed read.
std::ptrdiff_t Read(Handle file, char* into, std::size_t size);

// Appends the whole block in one write at the file's end, so two programs appending to one file
// never interleave their lines. A short write (the disk is full) is cut off again. False unless
// the whole block is in the file.
bool AppendWhole(Handle file, std::string_view block);

// Flushes what was written to the file to the disk itself; false when that fails.
bool FlushToDisk(Handle file);

// Closes the file; false when closing reports a failure.
bool Close(Handle file);

// Text with the line ends the platform's own programs write: CR LF on Windows, LF elsewhere.
std::string NativeLineEnds(std::string_view text);

// Owns an open file, or none.
class OpenFile {
public:
    OpenFile(const std::string& path, Access access, OpenFailure* failure = nullptr)
        : file_(Open(path, access, failure)) {}
    ~OpenFile() { (void)Release(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool IsOpen() const { return file_ != kNoFile; }
    Handle Get() const { return file_; }
    // Closes the file now; false when it was not open or closing failed.
    bool Release() {
        const Handle file = file_;
        file_ = kNoFile;
        return file != kNoFile && Close(file);
    }

private:
    Handle file_;
};

} // namespace platform::files
