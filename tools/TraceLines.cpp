#include "tools/TraceLines.h"

#include <cstring>

namespace {

// Room for a whole line of the longest length with its line feed, and many shorter ones.
constexpr std::size_t kBufferBytes = std::size_t{64} << 10;

} // namespace

TraceLines::TraceLines(platform::files::Handle file) : file_(file), buffer_(kBufferBytes) {}

TraceLines::~TraceLines() {
    (void)platform::files::Close(file_);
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
    const std::ptrdiff_t got =
        platform::files::Read(file_, buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0) {
        return false;
    }
    atEnd_ = got == 0;
    end_ += static_cast<std::size_t>(got);
    return true;
}
