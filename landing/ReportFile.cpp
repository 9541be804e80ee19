#include "landing/LandingReport.h"
#include "platform/files/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

ssize_t WriteOnce(int fd, std::string_view block) {
    ssize_t written;
    do {
        written = write(fd, block.data(), block.size());
    } while (written < 0 && errno == EINTR);
    return written;
}

// A short write (the file system is full) leaves the start of a block, which the next block
// would follow. The descriptor's offset after an O_APPEND write is where that write ended,
// whatever others appended since, so the fragment is cut off from there.
void RemoveFragment(int fd, ssize_t written) {
    const off_t end = lseek(fd, 0, SEEK_CUR);
    if (end >= written) {
        (void)ftruncate(fd, end - written);
    }
}

} // namespace

// One O_APPEND write places the whole block at the end of the file, so two programs
// appending to the same file never interleave their lines. The block is then flushed to the
// disk, so a power cut after the landing cannot take it back.
bool AppendReportBlock(const std::string& path, std::string_view block) {
    const int fd = platform::files::OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) {
        return false;
    }
    const ssize_t written = WriteOnce(fd, block);
    const bool whole = written == static_cast<ssize_t>(block.size());
    if (!whole && written > 0) {
        RemoveFragment(fd, written);
    }
    const bool synced = whole && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    return closed && synced;
}
