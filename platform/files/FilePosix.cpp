/*
 * Carries out the file operations on POSIX descriptors, passed around as Handle values.
 * AppendWhole depends on the O_APPEND that Open sets, which puts each write at the file's end.
 * Reads and writes interrupted by a signal are tried again.
 */
#include "platform/files/File.h"
#include "platform/files/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform::files {

Handle Open(const std::string& path, Access access, OpenFailure* failure) {
    const int flags = access == Access::Read ? O_RDONLY : O_WRONLY | O_APPEND | O_CREAT;
    const int fd = OpenRegularFile(path, flags);
    if (fd < 0 && failure != nullptr) {
        failure->missing = errno == ENOENT;
        failure->text = OpenFailureText(errno);
    }
    return fd < 0 ? kNoFile : fd;
}

std::ptrdiff_t Read(Handle file, char* into, std::size_t size) {
    ssize_t n;
    do {
        n = ::read(static_cast<int>(file), into, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

namespace {

// The descriptor's offset after an O_APPEND write is where that write ended, whatever others
// appended since, so the fragment is cut off from there.
void RemoveFragment(int fd, ssize_t written) {
    const off_t end = lseek(fd, 0, SEEK_CUR);
    // With 1000 bytes in the file and 30 of 80 written, end is 1030 and the file is cut back to
    // 1000. A failed lseek gives -1, so nothing is cut.
    if (end >= written) {
        (void)ftruncate(fd, end - written);
    }
}

} // namespace

bool AppendWhole(Handle file, std::string_view block) {
    const int fd = static_cast<int>(file);
    ssize_t written;
    do {
        written = ::write(fd, block.data(), block.size());
    } while (written < 0 && errno == EINTR);
    const bool whole = written == static_cast<ssize_t>(block.size());
    // The remainder is not sent in a second write, since another program's block could land
    // between the two. A result of -1 left nothing to remove.
    if (!whole && written > 0) {
        RemoveFragment(fd, written);
    }
    return whole;
}

bool FlushToDisk(Handle file) {
    return ::fsync(static_cast<int>(file)) == 0;
}

bool Close(Handle file) {
    return ::close(static_cast<int>(file)) == 0;
}

std::string NativeLineEnds(std::string_view text) {
    return std::string(text);
}

} // namespace platform::files
