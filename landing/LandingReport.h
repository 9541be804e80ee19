// The landing report's texts: the fixed Item and Unit of each row, the one-line text shown
// inside the simulator, and the block appended to the report file.
#pragma once

#include "landing/LandingResult.h"

#include <array>
#include <string>
#include <string_view>

struct ReportRowLabel {
    const char* item;
    const char* unit; // empty for the rows without a unit
};

inline constexpr std::array<ReportRowLabel, LandingResult::kRows> kReportRowLabels = {{
    {"Time", ""},
    {"Vertical Speed", "feet/min"},
    {"Flare Distance", "feet"},
    {"Centerline Deviation", ""},
    {"Airspeed", "knots"},
    {"Pitch", "degrees"},
    {"Bank", "degrees"},
    {"Heading [Sideslip Angle]", "degrees"},
    {"Max V/S (Stabilized App.)", "feet/min"},
}};

// "<Vrek Landing Report> " then "Item : Value Unit (Grade), " per row, then "END".
std::string BuildSimulatorReportText(const LandingResult& result);

// The 15-line block: header, one padded line per row, closing hyphens; "\n" line ends.
std::string BuildReportFileBlock(const LandingResult& result);

// Appends the block to the file at path (narrow, the locale's encoding) in one write,
// creating the file if missing and never truncating it, and flushes it to the disk. True when
// the whole block was written and flushed.
bool AppendReportBlock(const std::string& path, std::string_view block);
