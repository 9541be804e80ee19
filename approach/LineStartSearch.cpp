#include "approach/LineStartSearch.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VREK_WIDE_LINE_SEARCH 1
#endif

const char* FindLineStartWithPlain(const char* from, const char* end, char first) {
    for (const char* p = from; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<std::size_t>(end - p)));
        if (p == nullptr) {
            return nullptr;
        }
        if (p > from && p[-1] == '\n') {
            return p;
        }
    }
    return nullptr;
}

#ifdef VREK_WIDE_LINE_SEARCH

namespace {

constexpr std::ptrdiff_t kVector = 64;
constexpr int kVectorsPerStep = 4;
constexpr std::ptrdiff_t kStep = kVector * kVectorsPerStep;

// Whether any of the 256 bytes at `at` is `first`: most steps hold none, and this costs half
// of looking at the pairs.
__attribute__((target("avx512bw"))) inline bool AnyIn(const char* at, __m512i first) {
    return (_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at), first) |
            _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at + kVector), first) |
            _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at + (2 * kVector)), first) |
            _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at + (3 * kVector)), first)) != 0;
}

// Positions in the 64 bytes at `at` that are a line feed followed by `first`, as bits.
__attribute__((target("avx512bw"))) inline std::uint64_t FeedThen(const char* at, __m512i feed,
                                                                  __m512i first) {
    const __mmask64 feeds = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at), feed);
    return _mm512_mask_cmpeq_epi8_mask(feeds, _mm512_loadu_si512(at + 1), first);
}

// The line start after the first line feed that the four vectors' bits show.
const char* FirstLineStart(const char* at, std::uint64_t p0, std::uint64_t p1, std::uint64_t p2,
                           std::uint64_t p3) {
    const std::uint64_t pairs[kVectorsPerStep] = {p0, p1, p2, p3};
    int v = 0;
    while (pairs[v] == 0) {
        ++v;
    }
    return at + (v * kVector) + __builtin_ctzll(pairs[v]) + 1;
}

// Looks at every pair of neighbouring bytes at once instead of stopping at each `first`: a
// character of the code is common inside lines, and each stop costs as much as 500 bytes of
// search. The steps start at a cache line's start; the bytes before it and the end, too short
// for a whole step, are left to the plain search.
__attribute__((target("avx512bw"))) const char* FindWide(const char* from, const char* end,
                                                         char first) {
    const auto misalignment =
        static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(from) % kVector);
    const char* at = from + (kVector - misalignment) % kVector;
    if (end - at <= kStep) {
        return FindLineStartWithPlain(from, end, first);
    }
    // Up to the line start right at `at`; the steps look at the line feeds from `at` on.
    if (const char* p = FindLineStartWithPlain(from, at + 1, first)) {
        return p;
    }
    const __m512i feed = _mm512_set1_epi8('\n');
    const __m512i wanted = _mm512_set1_epi8(first);
    for (; end - at > kStep; at += kStep) {
        if (!AnyIn(at + 1, wanted)) {
            continue;
        }
        // Written out rather than looped, so that the four stay in registers.
        const std::uint64_t p0 = FeedThen(at, feed, wanted);
        const std::uint64_t p1 = FeedThen(at + kVector, feed, wanted);
        const std::uint64_t p2 = FeedThen(at + (2 * kVector), feed, wanted);
        const std::uint64_t p3 = FeedThen(at + (3 * kVector), feed, wanted);
        if ((p0 | p1 | p2 | p3) != 0) {
            return FirstLineStart(at, p0, p1, p2, p3);
        }
    }
    return FindLineStartWithPlain(at, end, first);
}

bool HasWideVectors() {
    static const bool has = __builtin_cpu_supports("avx512bw");
    return has;
}

} // namespace

const char* FindLineStartWith(const char* from, const char* end, char first) {
    return HasWideVectors() ? FindWide(from, end, first) : FindLineStartWithPlain(from, end, first);
}

#else

const char* FindLineStartWith(const char* from, const char* end, char first) {
    return FindLineStartWithPlain(from, end, first);
}

#endif
