#include "approach/RunwayLineReader.h"

#include "approach/Approach.h"
#include "approach/LineStartSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The kernel can copy a file faster into memory that starts at a cache line,
// and the search for line starts reads it a cache line at a time.
constexpr std::size_t kBlockAlignment = kRunwayBlockAlignment;

char* AlignedWithin(char* storage) {
    const auto at = reinterpret_cast<std::uintptr_t>(storage);
    return storage + (kBlockAlignment - at % kBlockAlignment) % kBlockAlignment;
}

// The last line feed in [from, end), or null; memrchr is a GNU extension.
const char* LastLineFeed(const char* from, const char* end) {
    const auto at =
        std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(from), '\n');
    return at.base() == from ? nullptr : at.base() - 1;
}

} // namespace

RunwayLineReader::RunwayLineReader(platform::files::Handle fd, std::size_t blockSize)
    : fd_(fd), capacity_(std::max(blockSize, 2 * kRunwayLineSize)),
      storage_(new char[capacity_ + kBlockAlignment - 1]), buffer_(AlignedWithin(storage_.get())) {}

bool RunwayLineReader::Next(std::string_view& line) {
    if (skipPending_ && !SkipRestOfLine()) {
        return false;
    }
    skipPending_ = false;
    for (;;) {
        const char* from = buffer_ + start_;
        const std::size_t held = end_ - start_;
        // A line feed among the first 1024 bytes ends a line that fits the line buffer.
        const void* feed = std::memchr(from, '\n', std::min(held, kRunwayLineSize));
        if (feed != nullptr) {
            std::size_t length = static_cast<std::size_t>(static_cast<const char*>(feed) - from);
            start_ += length + 1;
            if (length > 0 && from[length - 1] == '\r') {
                --length;
            }
            line = std::string_view(from, length);
            return true;
        }
        if (held >= kRunwayLineSize) {
            line = std::string_view(from, kRunwayLineSize - 1);
            start_ += kRunwayLineSize - 1;
            skipPending_ = true;
            return true;
        }
        if (!atEnd_ && !failed_ && Fill()) {
            continue;
        }
        // A read that failed part way through a line leaves no line, as a failed line read
        // would; the end of the file gives its last line, line feed or not.
        if (failed_ || start_ == end_) {
            return false;
        }
        line = std::string_view(buffer_ + start_, end_ - start_);
        start_ = end_;
        return true;
    }
}

bool RunwayLineReader::Fill() {
    const std::size_t held = end_ - start_;
    std::memmove(buffer_, buffer_ + start_, held);
    start_ = 0;
    end_ = held;
    const std::ptrdiff_t n = platform::files::Read(fd_, buffer_ + end_, capacity_ - end_);
    if (n > 0) {
        end_ += static_cast<std::size_t>(n);
        return true;
    }
    (n == 0 ? atEnd_ : failed_) = true;
    return false;
}

bool RunwayLineReader::SkipRestOfLine() {
    for (;;) {
        const char* from = buffer_ + start_;
        if (const void* feed = std::memchr(from, '\n', end_ - start_)) {
            start_ += static_cast<std::size_t>(static_cast<const char*>(feed) - from) + 1;
            return true;
        }
        start_ = end_;
        if (atEnd_ || failed_ || !Fill()) {
            return false;
        }
    }
}

bool RunwayLineReader::SkipToLineStartingWith(char first) {
    if (skipPending_ && !SkipRestOfLine()) {
        return false;
    }
    skipPending_ = false;
    for (;;) {
        const char* const from = buffer_ + start_;
        const char* const end = buffer_ + end_;
        if (from < end && *from == first) {
            return true;
        }
        if (const char* p = FindLineStartWith(from, end, first)) {
            start_ = static_cast<std::size_t>(p - buffer_);
            return true;
        }
        const char* const lastFeed = LastLineFeed(from, end);
        start_ = lastFeed == nullptr ? start_ : static_cast<std::size_t>(lastFeed - buffer_) + 1;
        // A line begun in what is held does not start with the character: pass its rest.
        const bool partLine = start_ < end_;
        start_ = end_;
        if (partLine ? !SkipRestOfLine() : (atEnd_ || failed_ || !Fill())) {
            return false;
        }
    }
}
