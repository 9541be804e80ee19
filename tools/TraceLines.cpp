#include "tools/TraceLines.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Room for a whole line of the longest length with its line feed, and many shorter ones.
constexpr std::size_t kBufferBytes = std::size_t{64} << 10;

} // namespace

TraceLines::TraceLines(int fd) : fd_(fd), buffer_(kBufferBytes) {}

TraceLines::~TraceLines() {
    close(fd_);
}

TraceLines::Next TraceLines::Read(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const std::size_t unread = end_ - begin_;
        if (const void* feed = std::memchr(start, '\n', unread)) {
            const std::size_t length = static_cast<const char*>(feed) - start;
            begin_ += length + 1;
            line = {start, length};
            return length > kMaxLine ? Next::TooLong : Next::Line;
        }
        if (unread > kMaxLine) {
            return Next::TooLong;
        }
        if (atEnd_) {
            begin_ = end_;
            line = {start, unread};
            return unread > 0 ? Next::Line : Next::End;
        }
        if (!Fill()) {
            return Next::ReadError;
        }
    }
}

// Moves the unread bytes to the front and reads after them; false on a read error.
bool TraceLines::Fill() {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    ssize_t got;
    do {
        got = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return false;
    }
    atEnd_ = got == 0;
    end_ += static_cast<std::size_t>(got);
    return true;
}
