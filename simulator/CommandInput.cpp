#include "simulator/CommandInput.h"

#include <cerrno>
#include <unistd.h>

namespace simulator {

namespace {

constexpr std::size_t kMaxLine = 1u << 20;

} // namespace

bool CommandInput::ReadAvailable() {
    char chunk[4096];
    ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n < 0) {
        return errno == EINTR || errno == EAGAIN;
    }
    if (n == 0) {
        if (!pending_.empty() && !discarding_) {
            handler_.HandleLine(pending_);
        }
        return false;
    }
    pending_.append(chunk, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t nl; (nl = pending_.find('\n', start)) != std::string::npos; start = nl + 1) {
        if (!discarding_) {
            handler_.HandleLine(std::string_view(pending_).substr(start, nl - start));
        }
        discarding_ = false;
    }
    pending_.erase(0, start);
    if (pending_.size() > kMaxLine) {
        handler_.ReportError("command line longer than 1 MiB: ignored");
        pending_.clear();
        discarding_ = true;
    }
    return true;
}

} // namespace simulator
