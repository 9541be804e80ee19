#include "approach/LineStartSearch.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VREK_WIDE_LINE_SEARCH 1
#endif

namespace {

// The plain search for line starts before `limit`, reading the byte after one up to `end`.
const char* PlainBefore(const char* from, const char* limit, const char* end, char first,
                        char second) {
    for (const char* p = from; p < limit; ++p) {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<std::size_t>(limit - p)));
        if (p == nullptr) {
            return nullptr;
        }
        if (p > from && p[-1] == '\n' && (p + 1 == end || p[1] == second)) {
            return p;
        }
    }
    return nullptr;
}

} // namespace

const char* FindLineStartWithPlain(const char* from, const char* end, char first, char second) {
    return PlainBefore(from, end, end, first, second);
}

#ifdef VREK_WIDE_LINE_SEARCH

namespace {

// Both wide searches step over whole cache lines: 64 bytes is one wide vector, two narrow ones.
constexpr std::ptrdiff_t kLine = 64;

// The line start after the first line feed that the bits show, each word of them standing for
// one cache line from `at` on.
const char* FirstLineStart(const char* at, const std::uint64_t* pairs) {
    int line = 0;
    while (pairs[line] == 0) {
        ++line;
    }
    return at + (line * kLine) + __builtin_ctzll(pairs[line]) + 1;
}

// A scan of whole steps from `at` on, while more than a step's bytes remain: the line start it
// finds, or null with `at` moved to where the steps stopped. A step looks at the line starts
// within its own cache lines, so that the test for `first` reads each line once, where it
// begins; the line feeds it looks at begin one byte earlier.
using StepScan = const char* (*)(const char*& at, const char* end, char first, char second);

// Runs `scan` from the first cache line's start after `from`, when more than a step's bytes
// follow it; the bytes before that and the end, too short for a whole step, are left to the plain
// search.
const char* FindInSteps(const char* from, const char* end, char first, char second,
                        std::ptrdiff_t step, StepScan scan) {
    const auto misalignment =
        static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(from) % kLine);
    // After `from`, since the steps read the byte before their start.
    const char* at = from + (kLine - misalignment);
    if (end - at <= step + 1) {
        return FindLineStartWithPlain(from, end, first, second);
    }
    if (const char* p = PlainBefore(from, at, end, first, second)) {
        return p;
    }
    if (const char* p = scan(at, end, first, second)) {
        return p;
    }
    return FindLineStartWithPlain(at - 1, end, first, second);
}

// Whether any of the 256 bytes at `at` is `first`: most steps hold none, and this costs half
// of looking at the pairs.
__attribute__((target("avx512bw"))) inline bool AnyIn512(const char* at, __m512i first) {
    return (_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at), first) |
            _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at + kLine), first) |
            _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at + (2 * kLine)), first) |
            _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at + (3 * kLine)), first)) != 0;
}

// Positions in the 64 bytes at `at` that are a line feed followed by `first` and `second`, as
// bits; the bytes read end two after the 64.
__attribute__((target("avx512bw"))) inline std::uint64_t
FeedThen512(const char* at, __m512i feed, __m512i first, __m512i second) {
    const __mmask64 feeds = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at), feed);
    const __mmask64 firsts = _mm512_mask_cmpeq_epi8_mask(feeds, _mm512_loadu_si512(at + 1), first);
    return _mm512_mask_cmpeq_epi8_mask(firsts, _mm512_loadu_si512(at + 2), second);
}

constexpr std::ptrdiff_t kStep512 = 4 * kLine;

// Looks at every pair of neighbouring bytes at once instead of stopping at each `first`: a
// character of the code is common inside lines, and each stop costs as much as 500 bytes of
// search.
__attribute__((target("avx512bw"))) const char* ScanSteps512(const char*& at, const char* end,
                                                             char first, char second) {
    const __m512i feed = _mm512_set1_epi8('\n');
    const __m512i wanted = _mm512_set1_epi8(first);
    const __m512i then = _mm512_set1_epi8(second);
    // A copy, so that the loop keeps it in a register.
    const char* step = at;
    for (; end - step > kStep512 + 1; step += kStep512) {
        if (!AnyIn512(step, wanted)) {
            continue;
        }
        const char* const feeds = step - 1;
        // Written out rather than looped, so that the four stay in registers.
        const std::uint64_t pairs[] = {FeedThen512(feeds, feed, wanted, then),
                                       FeedThen512(feeds + kLine, feed, wanted, then),
                                       FeedThen512(feeds + (2 * kLine), feed, wanted, then),
                                       FeedThen512(feeds + (3 * kLine), feed, wanted, then)};
        if ((pairs[0] | pairs[1] | pairs[2] | pairs[3]) != 0) {
            return FirstLineStart(feeds, pairs);
        }
    }
    at = step;
    return nullptr;
}

const char* FindWide512(const char* from, const char* end, char first, char second) {
    return FindInSteps(from, end, first, second, kStep512, ScanSteps512);
}

__attribute__((target("avx2"))) inline __m256i Load256(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Whether any of the 128 bytes at `at` is `first`.
__attribute__((target("avx2"))) inline bool AnyIn256(const char* at, __m256i first) {
    const __m256i hits =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(Load256(at), first),
                                        _mm256_cmpeq_epi8(Load256(at + 32), first)),
                        _mm256_or_si256(_mm256_cmpeq_epi8(Load256(at + 64), first),
                                        _mm256_cmpeq_epi8(Load256(at + 96), first)));
    return _mm256_testz_si256(hits, hits) == 0;
}

// Positions in the 32 bytes at `at` that are a line feed followed by `first` and `second`, as
// bits.
__attribute__((target("avx2"))) inline std::uint64_t FeedThen32(const char* at, __m256i feed,
                                                                __m256i first, __m256i second) {
    const __m256i pairs = _mm256_and_si256(_mm256_cmpeq_epi8(Load256(at), feed),
                                           _mm256_cmpeq_epi8(Load256(at + 1), first));
    const __m256i triples = _mm256_and_si256(pairs, _mm256_cmpeq_epi8(Load256(at + 2), second));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(triples));
}

// The same for the 64 bytes of a cache line.
__attribute__((target("avx2"))) inline std::uint64_t FeedThen256(const char* at, __m256i feed,
                                                                 __m256i first, __m256i second) {
    return FeedThen32(at, feed, first, second) | (FeedThen32(at + 32, feed, first, second) << 32);
}

constexpr std::ptrdiff_t kStep256 = 2 * kLine;

// The same scan on processors without the wide vectors, in steps of two cache lines.
__attribute__((target("avx2"))) const char* ScanSteps256(const char*& at, const char* end,
                                                         char first, char second) {
    const __m256i feed = _mm256_set1_epi8('\n');
    const __m256i wanted = _mm256_set1_epi8(first);
    const __m256i then = _mm256_set1_epi8(second);
    // A copy, so that the loop keeps it in a register.
    const char* step = at;
    for (; end - step > kStep256 + 1; step += kStep256) {
        if (!AnyIn256(step, wanted)) {
            continue;
        }
        const char* const feeds = step - 1;
        const std::uint64_t pairs[] = {FeedThen256(feeds, feed, wanted, then),
                                       FeedThen256(feeds + kLine, feed, wanted, then)};
        if ((pairs[0] | pairs[1]) != 0) {
            return FirstLineStart(feeds, pairs);
        }
    }
    at = step;
    return nullptr;
}

const char* FindWide256(const char* from, const char* end, char first, char second) {
    return FindInSteps(from, end, first, second, kStep256, ScanSteps256);
}

} // namespace

std::vector<LineStartSearch> LineStartSearchesHere() {
    std::vector<LineStartSearch> searches;
    if (__builtin_cpu_supports("avx512bw")) {
        searches.push_back(FindWide512);
    }
    if (__builtin_cpu_supports("avx2")) {
        searches.push_back(FindWide256);
    }
    searches.push_back(FindLineStartWithPlain);
    return searches;
}

#else

std::vector<LineStartSearch> LineStartSearchesHere() {
    return {FindLineStartWithPlain};
}

#endif

const char* FindLineStartWith(const char* from, const char* end, char first, char second) {
    static const LineStartSearch best = LineStartSearchesHere().front();
    return best(from, end, first, second);
}
