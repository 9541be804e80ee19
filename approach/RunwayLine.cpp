#include "approach/RunwayLine.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

const char* SkipSpace(const char* text) {
    while (*text != '\0' && std::strchr(" \t\n\v\f\r", *text) != nullptr) {
        ++text;
    }
    return text;
}

// The longest number at the start of the text, white space skipped; 0 when there is none. The
// decimal point is always a full stop, whatever the locale says.
template <class Number> Number ReadNumber(const char* text) {
    text = SkipSpace(text);
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    if (*text == '+' || *text == '-') {
        return 0;
    }
    Number value = 0;
    if constexpr (std::is_integral_v<Number>) {
        // Read as unsigned so that the most negative value is reached too.
        std::uint64_t magnitude = 0;
        std::from_chars(text, text + std::strlen(text), magnitude);
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
        if (magnitude <= limit) {
            value = static_cast<Number>(negative ? -static_cast<std::int64_t>(magnitude)
                                                 : static_cast<std::int64_t>(magnitude));
        }
    } else {
        // A sign with no number after it is no number at all: 0, never -0.
        const char* end = text + std::strlen(text);
        if (std::from_chars(text, end, value).ptr != text && negative) {
            value = -value;
        }
    }
    return value;
}

// Column 2 to the runway list's text: the side code in the last character becomes a letter
// (0 none, 1 L, 2 R, anything else X), then one leading zero goes.
std::string RunwayLabel(const char* token) {
    std::string label = token;
    if (label.empty()) {
        return label;
    }
    switch (label.back()) {
    case '0':
        label.pop_back();
        break;
    case '1':
        label.back() = 'L';
        break;
    case '2':
        label.back() = 'R';
        break;
    default:
        label.back() = 'X';
        break;
    }
    if (!label.empty() && label.front() == '0') {
        label.erase(0, 1);
    }
    return label;
}

} // namespace

RunwayRecord ParseRunwayLine(char* line) {
    CStringTokenizer tokens(line, ",", true);
    auto next = [&tokens] { return tokens.NextToken(tokens.Delimiters()); };
    next(); // the airport code: only the line's first four characters count
    RunwayRecord record;
    record.label = RunwayLabel(next());
    record.latitude = ReadNumber<double>(next());
    record.longitude = ReadNumber<double>(next());
    record.elevation = ReadNumber<std::int32_t>(next());
    record.heading = ReadNumber<double>(next());
    record.column7 = ReadNumber<std::int32_t>(next());
    record.ilsFrequency = next();
    record.column9 = ReadNumber<std::int32_t>(next());
    record.headingOffset = ReadNumber<double>(next());
    return record;
}
