#include "approach/RunwayLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace {

const char* SkipSpace(const char* text) {
    while (*text != '\0' && std::strchr(" \t\n\v\f\r", *text) != nullptr) {
        ++text;
    }
    return text;
}

// The exponent written after the mark ("e-12" gives -12), held within a million either way so
// that no sum with it can overflow; 0 when there is none.
std::int64_t ExponentOf(const char* mark, const char* end) {
    if (mark == end) {
        return 0;
    }
    ++mark;
    const bool negative = *mark == '-';
    if (*mark == '+' || *mark == '-') {
        ++mark;
    }
    std::int64_t value = 0;
    for (; mark != end && value < 1000000; ++mark) {
        value = value * 10 + (*mark - '0');
    }
    return negative ? -value : value;
}

// Whether an unsigned number that no double holds is too large (the standard conversion gives
// infinity) rather than too small (it gives 0): its first non-zero digit stands at a place of
// ten to the power 0 or more.
bool TooLarge(const char* begin, const char* end) {
    const char* mark = std::find_if(begin, end, [](char c) { return c == 'e' || c == 'E'; });
    const char* point = std::find(begin, mark, '.');
    const char* first = std::find_if(begin, mark, [](char c) { return c >= '1' && c <= '9'; });
    if (first == mark) {
        return false;
    }
    const std::int64_t place = first < point ? point - first - 1 : point - first;
    return place + ExponentOf(mark, end) >= 0;
}

// The longest number at the start of the text, white space skipped; 0 when there is none. The
// decimal point is always a full stop, whatever the locale says. Beyond its type's range a number
// is held at the range's end, as the standard conversions do.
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
    const char* end = text + std::strlen(text);
    Number value = 0;
    if constexpr (std::is_integral_v<Number>) {
        // Read as unsigned so that the most negative value is reached too.
        std::uint64_t magnitude = 0;
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
        if (std::from_chars(text, end, magnitude).ec == std::errc::result_out_of_range ||
            magnitude > limit) {
            magnitude = limit;
        }
        value = static_cast<Number>(negative ? -static_cast<std::int64_t>(magnitude)
                                             : static_cast<std::int64_t>(magnitude));
    } else {
        const auto [stop, error] = std::from_chars(text, end, value);
        if (error == std::errc::result_out_of_range) {
            value = TooLarge(text, stop) ? HUGE_VAL : 0.0;
        }
        // A sign with no number after it is no number at all: 0, never -0.
        if (stop != text && negative) {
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
