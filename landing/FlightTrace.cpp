#include "landing/FlightTrace.h"

#include <charconv>
#include <cmath>

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr std::size_t kFlightFields = 11;
constexpr std::size_t kLocalizerFields = 4;
constexpr std::size_t kMaxFields = kFlightFields;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits at commas; false when there are more fields than any record has.
bool SplitFields(std::string_view line, std::string_view (&fields)[kMaxFields],
                 std::size_t& count) {
    count = 0;
    for (;;) {
        if (count == kMaxFields) {
            return false;
        }
        const std::size_t comma = line.find(',');
        fields[count++] = Trimmed(line.substr(0, comma));
        if (comma == std::string_view::npos) {
            return true;
        }
        line.remove_prefix(comma + 1);
    }
}

template <class T> bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && ptr == end && !text.empty();
}

bool ParseTime(std::string_view text, std::int32_t& timeMs) {
    std::int64_t value = 0;
    if (!ParseWhole(text, value) || value < 0 || value >= kMillisecondsPerDay) {
        return false;
    }
    timeMs = static_cast<std::int32_t>(value);
    return true;
}

bool ParseNumber(std::string_view text, double& value) {
    return ParseWhole(text, value) && std::isfinite(value);
}

bool ParseNumbers(const std::string_view* fields, std::size_t count, double* values) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!ParseNumber(fields[i], values[i])) {
            return false;
        }
    }
    return true;
}

bool ParseFlight(const std::string_view* fields, FlightSample& sample) {
    double v[9];
    if (!ParseNumbers(fields, 9, v)) {
        return false;
    }
    sample = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
    return true;
}

bool ParseLocalizer(const std::string_view* fields, LocalizerSample& sample) {
    double v[2];
    if (!ParseNumbers(fields, 2, v)) {
        return false;
    }
    sample = {v[0], v[1]};
    return true;
}

bool ParseRecord(std::string_view line, TraceRecord& record) {
    std::string_view fields[kMaxFields];
    std::size_t count = 0;
    if (!SplitFields(line, fields, count) || count < 2 || !ParseTime(fields[1], record.timeMs)) {
        return false;
    }
    if (fields[0] == "F" && count == kFlightFields) {
        record.kind = TraceRecord::Kind::Flight;
        return ParseFlight(fields + 2, record.flight);
    }
    if (fields[0] == "L" && count == kLocalizerFields) {
        record.kind = TraceRecord::Kind::Localizer;
        return ParseLocalizer(fields + 2, record.localizer);
    }
    return false;
}

} // namespace

TraceLine ParseTraceLine(std::string_view line, bool firstLine, TraceRecord& record) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (Trimmed(line).empty() || line.front() == '#' || (firstLine && line.starts_with("kind"))) {
        return TraceLine::Skipped;
    }
    TraceRecord parsed{};
    if (!ParseRecord(line, parsed)) {
        return TraceLine::Invalid;
    }
    record = parsed;
    return TraceLine::Record;
}
