// Finds where a line of the runway file begins with a given character, in bytes already read:
// the scan's one pass over the file, so it runs on wide vectors where the processor has them.
#pragma once

#include <vector>

// The first position p in (from, end) that follows a line feed and holds `first`, or null.
// `from` itself is never reported: whether a line starts there is the caller's to know.
const char* FindLineStartWith(const char* from, const char* end, char first);

// The same search one hit of `first` at a time; what the vector searches fall back on.
const char* FindLineStartWithPlain(const char* from, const char* end, char first);

// Every search this processor can run, the fastest first (the one FindLineStartWith uses) and
// the plain one last; public so that all can be held to the same results.
using LineStartSearch = const char* (*)(const char* from, const char* end, char first);
std::vector<LineStartSearch> LineStartSearchesHere();
