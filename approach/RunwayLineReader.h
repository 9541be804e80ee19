// Hands out the lines of the runway file as the lookup takes them, reading the file in large
// blocks: a line is what a line buffer of 1024 characters would hold, seen in place. The trainer's
// lookup and vrek-sim's scenery read the file through it alike.
#pragma once

#include "platform/files/File.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

inline constexpr std::size_t kRunwayLineSize = 1024; // at most 1023 characters and the terminator
// The file is read in blocks of this many bytes, into memory that starts at a multiple of the
// alignment.
inline constexpr std::size_t kRunwayReadBlock = std::size_t{64} * 1024;
inline constexpr std::size_t kRunwayBlockAlignment = 64;

// Reads up to `size` bytes into `into`: the count, 0 at the end, -1 on a failed read.
using RunwayBytes = std::function<std::ptrdiff_t(char* into, std::size_t size)>;

class RunwayLineReader {
public:
    // Reads from the open file `fd` (not owned) in blocks of `blockSize` bytes, at least
    // twice a line buffer.
    RunwayLineReader(platform::files::Handle fd, std::size_t blockSize);
    // The same from any source of bytes, such as one stretch of a file that begins and ends
    // where lines do.
    RunwayLineReader(RunwayBytes source, std::size_t blockSize);
    // Hands out the lines of `text`, which is not copied and must outlive the reader.
    explicit RunwayLineReader(std::string_view text);

    // The next line without its line feed, or a carriage return right before it. A longer line
    // gives its first 1023 characters; the rest, up to its line feed, is skipped so that it is
    // never taken for a line of its own. The view lasts until the next call. False at the end
    // of the file or on a failed read, which end the scan alike.
    bool Next(std::string_view& line);

    // Passes the lines that do not begin with `prefix` (two bytes or more), so that the next line
    // is one that may: its bytes held so far are the prefix's. False when the file ends (or a read
    // fails) first. Only whole lines are passed over; a line is looked at only where it begins,
    // never handed out, so the lines of other airports cost only the search for line starts.
    bool SkipToLineStartingWith(std::string_view prefix);

    // True once a read of the file has failed (its lines end there).
    bool Failed() const { return failed_; }

private:
    // Moves the bytes not handed out yet to the front and reads after them; false when the
    // file has nothing more (its end, or a failed read).
    bool Fill();
    // Passes the rest of an over-long line; false when the file ended first.
    bool SkipRestOfLine();

    const RunwayBytes source_; // none for a text in memory
    const std::size_t capacity_;
    std::unique_ptr<char[]> storage_;
    char* block_;           // within storage_, at a cache line's start
    const char* buffer_;    // the bytes held: block_, or the text in memory
    std::size_t start_ = 0; // first byte not handed out
    std::size_t end_ = 0;   // end of the bytes read
    bool atEnd_ = false;
    bool failed_ = false;
    bool skipPending_ = false;
};
