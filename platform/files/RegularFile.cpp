#include "platform/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

// A FIFO opened without O_NONBLOCK waits for its other end: for ever, when none comes.
int OpenWithoutWaiting(const std::string& path, int flags, unsigned mode) {
    int fd;
    do {
        fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int Refuse(int fd, int error) {
    close(fd);
    errno = error;
    return -1;
}

} // namespace

int OpenRegularFile(const std::string& path, int flags, unsigned mode) {
    const int fd = OpenWithoutWaiting(path, flags, mode);
    if (fd < 0) {
        return -1;
    }
    struct stat status;
    if (fstat(fd, &status) != 0) {
        return Refuse(fd, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return Refuse(fd, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    }
    if ((flags & O_NONBLOCK) == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        return Refuse(fd, errno);
    }
    return fd;
}

std::string OpenFailureText(int error) {
    if (error == EINVAL) {
        return "not a regular file";
    }
    return std::strerror(error);
}

} // namespace platform::files
