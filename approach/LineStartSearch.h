// Finds where a line of the runway file begins with the first two bytes of a code, in bytes
// already read: the scan's one pass over the file, so it runs on wide vectors where the
// processor has them. Two bytes, since a file sorted by code holds hundreds of airports that
// share the first character of the one looked up, and each stop costs as much as a few hundred
// bytes of search.
#pragma once

#include <vector>

// The first position p in (from, end) that follows a line feed, holds `first` and is followed
// by `second` (or is the last byte before `end`, where what follows is not known), or null.
// `from` itself is never reported: whether a line starts there is the caller's to know.
const char* FindLineStartWith(const char* from, const char* end, char first, char second);

// The same search one hit of `first` at a time; what the vector searches fall back on.
const char* FindLineStartWithPlain(const char* from, const char* end, char first, char second);

// Every search this processor can run, the fastest first (the one FindLineStartWith uses) and
// the plain one last; public so that all can be held to the same results.
using LineStartSearch = const char* (*)(const char* from, const char* end, char first, char second);
std::vector<LineStartSearch> LineStartSearchesHere();
