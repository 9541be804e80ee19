/*
 * Splits a line at its commas and walks the pieces in step with the StreamFields() table, so one
 * bad piece discards the whole sample.
 */
#include "simulator/flightgear/StreamLine.h"

#include "simulator/flightgear/StreamFields.h"

#include <charconv>
#include <cmath>

namespace simulator::flightgear {

namespace {

bool Fits(const StreamField& field, double value) {
    return value >= field.low && value <= field.high;
}

std::optional<double> ReadNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12x" is caught by comparing end;
    // it also reads "nan" and "inf", which isfinite refuses.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<StreamSample> ParseStreamLine(std::string_view line) {
    StreamSample sample;
    std::size_t start = 0;
    const auto fields = StreamFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::size_t comma = line.find(',', start);
        bool last = i + 1 == fields.size();
        // With three fields, "1,2" fails here at the second and "1,2,3,4" at the third.
        if (last != (comma == std::string_view::npos)) {
            return std::nullopt;
        }
        // For the last field comma is npos, and substr cuts the huge count at the line's end.
        std::optional<double> value = ReadNumber(line.substr(start, comma - start));
        if (!value || !Fits(fields[i], *value)) {
            return std::nullopt;
        }
        fields[i].store(sample, *value);
        start = comma + 1;
    }
    return sample;
}

} // namespace simulator::flightgear
