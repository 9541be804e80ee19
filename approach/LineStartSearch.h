// Finds where a line of the runway file begins with a given character, in bytes already read:
// the scan's one pass over the file, so it runs on wide vectors where the processor has them.
#pragma once

// The first position p in (from, end) that follows a line feed and holds `first`, or null.
// `from` itself is never reported: whether a line starts there is the caller's to know.
const char* FindLineStartWith(const char* from, const char* end, char first);

// The same search one hit of `first` at a time; what FindLineStartWith falls back on. Public so
// that both can be held to the same results.
const char* FindLineStartWithPlain(const char* from, const char* end, char first);
