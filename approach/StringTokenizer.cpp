#include "approach/RunwayLine.h"

#include <cstring>

namespace {

// Handed out once the line is used up; never written to.
const char kEmptyText[] = "";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

CStringTokenizer::CStringTokenizer(char* buffer, const char* delimiters, bool trimTrailingBlanks)
    : buffer(buffer), delimiters(delimiters), position(0),
      length(static_cast<std::int32_t>(std::strlen(buffer))),
      trimTrailingBlanks(trimTrailingBlanks) {}

const char* CStringTokenizer::NextToken(const char* delimiters) {
    if (position > length) {
        return kEmptyText;
    }
    char* token = buffer + position;
    position += static_cast<std::int32_t>(std::strcspn(token, delimiters));
    char* end = buffer + position;
    *end = '\0';
    ++position;
    if (trimTrailingBlanks) {
        while (end > token && IsBlank(end[-1])) {
            *--end = '\0';
        }
    }
    return token;
}
