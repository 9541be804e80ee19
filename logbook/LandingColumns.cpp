#include "logbook/LandingColumns.h"

#include <cstdio>

namespace logbook {

namespace {

// A field as CSV writes it: quoted, inner quotes doubled, when it holds a comma, quote or line end.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

} // namespace

const char* const kLandingCsvHeader =
    "id,time,simulator,airport,runway,pattern,touchdown_rate_fpm,past_threshold_ft,"
    "right_of_centre_ft,peak_g,bounces\n";

std::string ColumnFigure(const std::optional<double>& value) {
    if (!value) {
        return "";
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", *value);
    return text;
}

std::string LandingColumns(const LandingSummary& s, const char* separator, bool csv) {
    const std::string texts[] = {std::to_string(s.id),
                                 s.time,
                                 s.simulator,
                                 s.airport,
                                 s.runway,
                                 s.pattern,
                                 ColumnFigure(s.touchdownRateFpm),
                                 ColumnFigure(s.pastThresholdFt),
                                 ColumnFigure(s.rightOfCentreFt),
                                 ColumnFigure(s.peakG),
                                 std::to_string(s.bounces)};
    std::string line;
    for (const std::string& text : texts) {
        line += (line.empty() ? "" : separator) + (csv ? CsvField(text) : text);
    }
    return line + "\n";
}

} // namespace logbook
