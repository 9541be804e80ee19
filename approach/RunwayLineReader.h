// Hands out the lines of the runway file as the lookup takes them, reading the file in large
// blocks: a line is what a line buffer of 1024 characters would hold, seen in place.
#pragma once

#include "platform/files/File.h"

#include <cstddef>
#include <memory>
#include <string_view>

inline constexpr std::size_t kRunwayLineSize = 1024; // at most 1023 characters and the terminator

class RunwayLineReader {
public:
    // Reads from the open file `fd` (not owned) in blocks of `blockSize` bytes, at least
    // twice a line buffer.
    RunwayLineReader(platform::files::Handle fd, std::size_t blockSize);

    // The next line without its line feed, or a carriage return right before it. A longer line
    // gives its first 1023 characters; the rest, up to its line feed, is skipped so that it is
    // never taken for a line of its own. The view lasts until the next call. False at the end
    // of the file or on a failed read, which end the scan alike.
    bool Next(std::string_view& line);

    // Passes the lines that do not begin with `first`, so that the next line is one that does;
    // false when the file ends (or a read fails) first. Only whole lines are passed over.
    bool SkipToLineStartingWith(char first);

private:
    // Moves the bytes not handed out yet to the front and reads after them; false when the
    // file has nothing more (its end, or a failed read).
    bool Fill();
    // Passes the rest of an over-long line; false when the file ended first.
    bool SkipRestOfLine();

    const platform::files::Handle fd_;
    const std::size_t capacity_;
    std::unique_ptr<char[]> storage_;
    char* buffer_;          // within storage_, at a cache line's start
    std::size_t start_ = 0; // first byte not handed out
    std::size_t end_ = 0;   // end of the bytes read
    bool atEnd_ = false;
    bool failed_ = false;
    bool skipPending_ = false;
};
