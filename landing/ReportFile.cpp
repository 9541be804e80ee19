#include "landing/LandingReport.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// One O_APPEND write places the whole block at the end of the file, so two programs
// appending to the same file never interleave their lines.
bool AppendReportBlock(const std::string& path, std::string_view block) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    ssize_t written;
    do {
        written = write(fd, block.data(), block.size());
    } while (written < 0 && errno == EINTR);
    const bool closed = close(fd) == 0;
    return closed && written == static_cast<ssize_t>(block.size());
}
