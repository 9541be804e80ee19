// A recorded flight read line by line through one fixed buffer, so memory stays the same however
// long the trace is. A line longer than any record can be is refused, not gathered.
#pragma once

#include "platform/files/File.h"

#include <cstddef>
#include <string_view>
#include <vector>

class TraceLines {
public:
    // Longer than any record or comment a trace has; a longer line is no trace's.
    static constexpr std::size_t kMaxLine = 4096;

    enum class Next { Line, End, TooLong, ReadError };

    // Takes a file open for reading, read from its start, and closes it when it goes.
    explicit TraceLines(platform::files::Handle file);
    ~TraceLines();
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    // The next line without its line feed, valid until the next call.
    Next Read(std::string_view& line);

private:
    bool Fill();

    platform::files::Handle file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // the unread bytes are [begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
};
