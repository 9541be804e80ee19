// A recorded flight for replay: one record per line, comma-separated.
//   F,<time_ms>,<the nine FlightSample values in their order>
//   L,<time_ms>,<hasLocalizer>,<cdi>
// time_ms is the local clock (milliseconds since midnight) while the record is handled.
// Blank lines, lines starting with '#' and a first line starting with "kind" carry no record.
#pragma once

#include "landing/FlightRecords.h"

#include <cstdint>
#include <string_view>

struct TraceRecord {
    enum class Kind { Flight, Localizer };
    Kind kind;
    std::int32_t timeMs;
    FlightSample flight;       // when kind is Flight
    LocalizerSample localizer; // when kind is Localizer
};

enum class TraceLine { Skipped, Record, Invalid };

// Reads one line (without its '\n'; a trailing '\r' is ignored). Fills record only for Record.
TraceLine ParseTraceLine(std::string_view line, bool firstLine, TraceRecord& record);
