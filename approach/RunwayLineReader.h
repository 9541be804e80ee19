// Hands out the lines of the runway file as the lookup takes them, reading the file in large
// blocks: a line is what a line buffer of 1024 characters would hold, seen in place. The trainer's
// lookup and vrek-sim's scenery read the file through it alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

inline constexpr std::size_t kRunwayLineSize = 1024; // at most 1023 characters and the terminator
// The file is read in blocks of this many bytes, into memory that starts at a multiple of the
// alignment.
inline constexpr std::size_t kRunwayReadBlock = std::size_t{64} * 1024;
inline constexpr std::size_t kRunwayBlockAlignment = 64;

class RunwayLineReader {
public:
    // Reads from the open file `fd` (not owned) in blocks of `blockSize` bytes, at least
    // twice a line buffer.
    RunwayLineReader(int fd, std::size_t blockSize);
    // Reads only the bytes from offset `from` to `to` of the file, which begin and end where
    // lines do, without moving the file's own offset: several readers can share one file.
    RunwayLineReader(int fd, std::size_t blockSize, std::uint64_t from, std::uint64_t to);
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

    const int fd_; // -1 for a text in memory
    const std::size_t capacity_;
    std::unique_ptr<char[]> storage_;
    char* block_;           // within storage_, at a cache line's start
    const char* buffer_;    // the bytes held: block_, or the text in memory
    std::size_t start_ = 0; // first byte not handed out
    std::size_t end_ = 0;   // end of the bytes read
    bool atEnd_ = false;
    bool failed_ = false;
    bool skipPending_ = false;
    bool ranged_ = false;
    std::uint64_t offset_ = 0; // of the next read, when ranged
    std::uint64_t to_ = 0;
};
