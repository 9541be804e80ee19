#include "approach/LineStartSearch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What every search must give: the first byte after a line feed that holds R followed by K (or
// by the end), later than `from`.
const char* Expected(const char* from, const char* end) {
    for (const char* p = from + 1; p < end; ++p) {
        if (p[-1] == '\n' && *p == 'R' && (p + 1 == end || p[1] == 'K')) {
            return p;
        }
    }
    return nullptr;
}

// Runway lines whose code does not begin with R, though R is everywhere inside them.
constexpr const char* kRInside = "XRKS,R0140,RKSI\n\r\n";
// Runway lines without an R anywhere, which the wide search passes over step by step.
constexpr const char* kNoR = "XAKS,L0140,AKSI\n";
// Runway lines of airports that share the R but not the K.
constexpr const char* kOtherR = "RJAA,0140,RJSI\n";

std::string OtherLines(std::size_t bytes, const char* line = kRInside) {
    std::string text;
    while (text.size() < bytes) {
        text += line;
    }
    text.resize(bytes);
    return text;
}

// Every search this processor runs, and the one the scan uses.
void ExpectAllFind(const std::string& text, std::size_t from, std::size_t end) {
    const char* begin = text.data();
    const char* want = Expected(begin + from, begin + end);
    EXPECT_EQ(FindLineStartWith(begin + from, begin + end, 'R', 'K'), want);
    static const std::vector<LineStartSearch> searches = LineStartSearchesHere();
    for (std::size_t i = 0; i < searches.size(); ++i) {
        EXPECT_EQ(searches[i](begin + from, begin + end, 'R', 'K'), want) << "search " << i;
    }
}

// A line starting with RK at every offset of a text longer than several steps of the wide
// search, seen from its start, from the line feed before it and from the R itself, and with
// the text ending right after the line feed, right after the R, right after the K or much
// later; among lines with R inside them, lines without one and lines that begin with R but not
// RK.
TEST(LineStartSearchTest, FindsTheLineStartAtEveryOffset) {
    constexpr std::size_t kLength = 1100;
    for (const char* filler : {kRInside, kNoR, kOtherR}) {
        for (std::size_t feed = 0; feed + 2 < kLength; ++feed) {
            std::string text = OtherLines(kLength, filler);
            text[feed] = '\n';
            text[feed + 1] = 'R';
            text[feed + 2] = 'K';
            for (const std::size_t from : {std::size_t{0}, feed, feed + 1}) {
                for (const std::size_t end : {feed + 1, feed + 2, feed + 3, kLength}) {
                    SCOPED_TRACE(std::string(filler) + ", feed " + std::to_string(feed) +
                                 ", from " + std::to_string(from) + ", end " + std::to_string(end));
                    ExpectAllFind(text, from, end);
                }
            }
        }
    }
}

TEST(LineStartSearchTest, GivesTheFirstOfSeveralLineStarts) {
    std::string text = OtherLines(1100);
    for (const std::size_t feed : {900, 300, 700, 299}) {
        text[feed] = '\n';
        text[feed + 1] = 'R';
        text[feed + 2] = 'K';
    }
    for (std::size_t from = 0; from < 310; ++from) {
        SCOPED_TRACE("from " + std::to_string(from));
        ExpectAllFind(text, from, text.size());
    }
}

TEST(LineStartSearchTest, FindsNothingWhereNoLineStartsWithTheTwoBytes) {
    for (const char* filler : {kRInside, kOtherR}) {
        const std::string text = OtherLines(1100, filler);
        for (std::size_t end = 0; end <= text.size(); end += 37) {
            SCOPED_TRACE(std::string(filler) + ", end " + std::to_string(end));
            ExpectAllFind(text, 0, end);
        }
    }
}

} // namespace
