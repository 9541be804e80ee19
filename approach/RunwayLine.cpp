#include "approach/RunwayLine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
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

// The magnitude of the digits at `text`, held at `limit` (the most negative int32 is reached
// too, since the sign is not part of it).
std::int32_t IntegerAt(const char* text, const char* end, bool negative) {
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    std::uint64_t magnitude = 0;
    for (; text != end && IsDigit(*text); ++text) {
        // Held just past the limit, so that no number of digits can overflow it.
        magnitude = std::min(magnitude * 10 + static_cast<std::uint64_t>(*text - '0'), limit + 1);
    }
    magnitude = std::min(magnitude, limit);
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactTens = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number at `text` when it is plain digits with at most one point, no exponent, and its
// digits make an integer a double holds exactly with at most 22 of them after the point, as
// nearly every number of a runway file is: that integer over a power of ten, one correctly
// rounded division, which is the value the standard conversion gives. False for any other form.
bool PlainDecimalAt(const char* text, const char* end, double& value) {
    constexpr int kMostDigits = 19; // any 19 digits fit 64 bits
    std::uint64_t digits = 0;
    int count = 0;
    int afterPoint = -1; // none until the point is seen
    for (; text != end; ++text) {
        if (IsDigit(*text)) {
            digits = digits * 10 + static_cast<std::uint64_t>(*text - '0');
            afterPoint += afterPoint >= 0 ? 1 : 0;
            if (++count > kMostDigits) {
                return false;
            }
        } else if (*text == '.' && afterPoint < 0) {
            afterPoint = 0;
        } else {
            break;
        }
    }
    const int scale = std::max(afterPoint, 0);
    if (count == 0 || (text != end && (*text == 'e' || *text == 'E')) ||
        digits > (std::uint64_t{1} << 53) || scale >= static_cast<int>(kExactTens.size())) {
        return false;
    }
    value = static_cast<double>(digits) / kExactTens[static_cast<std::size_t>(scale)];
    return true;
}

// The longest decimal number at `text`, the sign already taken.
double DecimalAt(const char* text, const char* end, bool negative) {
    double value = 0;
    if (!PlainDecimalAt(text, end, value)) {
        const auto [stop, error] = std::from_chars(text, end, value);
        if (error == std::errc::result_out_of_range) {
            value = TooLarge(text, stop) ? HUGE_VAL : 0.0;
        }
        // A sign with no number after it is no number at all: 0, never -0.
        if (stop == text) {
            return value;
        }
    }
    return negative ? -value : value;
}

// The longest number at the start of the column, white space skipped; 0 when there is none. The
// decimal point is always a full stop, whatever the locale says. Beyond its type's range a number
// is held at the range's end, as the standard conversions do.
template <class Number> Number ReadNumber(std::string_view column) {
    const char* text = column.data();
    const char* const end = text + column.size();
    while (text != end && IsSpace(*text)) {
        ++text;
    }
    bool negative = false;
    if (text != end && (*text == '+' || *text == '-')) {
        negative = *text == '-';
        ++text;
    }
    if (text != end && (*text == '+' || *text == '-')) {
        return 0;
    }
    if constexpr (std::is_integral_v<Number>) {
        return IntegerAt(text, end, negative);
    } else {
        return DecimalAt(text, end, negative);
    }
}

std::string_view WithoutTrailingBlanks(const char* begin, const char* end) {
    while (end != begin && IsBlank(end[-1])) {
        --end;
    }
    return {begin, static_cast<std::size_t>(end - begin)};
}

// The high bit of each byte of `word` that is 0.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The high bit of each of the eight bytes of the line from `at` on that ends a column: a comma,
// a NUL byte, or the line's end, the bytes past it being read as NUL.
std::uint64_t StopsIn(std::string_view line, std::size_t at) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    constexpr std::uint64_t kCommas = 0x2C2C2C2C2C2C2C2C;
    std::uint64_t word = 0;
    const std::size_t left = line.size() - at;
    if (left >= sizeof word) {
        std::memcpy(&word, line.data() + at, sizeof word);
    } else if (left != 0) {
        std::memcpy(&word, line.data() + at, left);
    }
    return ZeroBytes(word) | ZeroBytes(word ^ kCommas);
}

std::string LabelText(std::string_view column) {
    std::string label(column.size(), '\0');
    label.resize(WriteRunwayLabel(column, label.data()));
    return label;
}

} // namespace

RunwayColumns SplitRunwayColumns(std::string_view line) {
    RunwayColumns columns{};
    std::size_t column = 0;
    std::size_t begin = 0;
    // Eight bytes at a time: a branch for every byte would be mistaken at every column's end.
    for (std::size_t at = 0;; at += sizeof(std::uint64_t)) {
        for (std::uint64_t stops = StopsIn(line, at); stops != 0; stops &= stops - 1) {
            const std::size_t stop = at + static_cast<std::size_t>(std::countr_zero(stops)) / 8;
            columns[column++] = WithoutTrailingBlanks(line.data() + begin, line.data() + stop);
            if (stop == line.size() || line[stop] == '\0' || column == columns.size()) {
                return columns;
            }
            begin = stop + 1;
        }
    }
}

double ReadRunwayDecimal(std::string_view column) {
    return ReadNumber<double>(column);
}

std::int32_t ReadRunwayInteger(std::string_view column) {
    return ReadNumber<std::int32_t>(column);
}

// The side code in the last character becomes a letter (0 none, 1 L, 2 R, anything else X),
// then one leading zero goes.
std::size_t WriteRunwayLabel(std::string_view column, char* label) {
    if (column.empty()) {
        return 0;
    }
    std::string_view kept = column.substr(0, column.size() - 1);
    if (!kept.empty() && kept.front() == '0') {
        kept.remove_prefix(1);
    }
    std::memcpy(label, kept.data(), kept.size());
    switch (column.back()) {
    case '0':
        return kept.size();
    case '1':
        label[kept.size()] = 'L';
        break;
    case '2':
        label[kept.size()] = 'R';
        break;
    default:
        label[kept.size()] = 'X';
        break;
    }
    return kept.size() + 1;
}

RunwayRecord ParseRunwayLine(char* line) {
    CStringTokenizer tokens(line, ",", true);
    RunwayColumns columns;
    for (std::string_view& column : columns) {
        column = tokens.NextToken(tokens.Delimiters());
    }
    RunwayRecord record;
    record.label = LabelText(columns[kLabelColumn]);
    record.latitude = ReadRunwayDecimal(columns[kLatitudeColumn]);
    record.longitude = ReadRunwayDecimal(columns[kLongitudeColumn]);
    record.elevation = ReadRunwayInteger(columns[kElevationColumn]);
    record.heading = ReadRunwayDecimal(columns[kHeadingColumn]);
    record.column7 = ReadRunwayInteger(columns[kColumn7]);
    record.ilsFrequency = columns[kIlsFrequencyColumn];
    record.column9 = ReadRunwayInteger(columns[kColumn9]);
    record.headingOffset = ReadRunwayDecimal(columns[kHeadingOffsetColumn]);
    return record;
}
