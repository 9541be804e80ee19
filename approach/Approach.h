// Approach set-up: the runways of one airport read from the runway file, the start position of
// the chosen pattern, arming it with Set!, and placing the aircraft there on the hot key.
// Texts are 8-bit in the locale's encoding; the window converts them at its edge.
#pragma once

#include "approach/RunwayLine.h"
#include "approach/RunwayLineReader.h"
#include "platform/prompts/Prompts.h"
#include "platform/simport/SimPort.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The runways of the airport last looked up, in file order; a record's position is its runway
// index, the value stored with each entry of the runway list.
using RunwayTable = std::vector<RunwayRecord>;

// The one table of the process, created on first use and empty until the first lookup.
const RunwayTable& GetRunwayTable();
// Empties the table again. Tests only.
void ResetRunwayTableForTest();

// The file a lookup tries first, in the working directory.
inline constexpr const char* kRunwayFileName = "r4.csv";
// The most runway ends one airport can have in the table. The largest airports list about 20
// (eight runways give 16); closed runways, water lanes and helipads written as runways add a few
// dozen at most. Ten times that bounds a lookup's memory (each record holds two texts of at most
// 1023 characters: under 600 KB in all) and its time, whatever the file holds.
inline constexpr std::size_t kMaxRunwaysPerAirport = 256;

enum class RunwayLookup {
    Found,      // the table holds the airport's runways
    Cut,        // the airport has more runways than one airport can: the table holds its first
                // kMaxRunwaysPerAirport and the rest of the file is not read
    NotFound,   // "Cannot find airport!" was shown; the table is empty
    NoDataFile, // no file was opened and the pilot gave up; the table is as it was
};

// Replaces the table with the runways of `code` (already upper case) from `path`. While no file
// opens, shows "Cannot open data file! [path]" and asks for another file; cancelling that
// dialog ends the lookup without touching the table. An airport with more runway ends than
// kMaxRunwaysPerAirport keeps its first ones, silently: the pilot's list has no text for it.
RunwayLookup LoadRunways(const std::string& code, Prompts& prompts,
                         const std::string& path = kRunwayFileName);

// The airport code as the lookup takes it: the text upper-cased when it has exactly four
// characters, otherwise nothing.
std::optional<std::string> AirportCodeFromText(const std::string& text);

struct AirportLookupResult {
    std::string code;                // the upper-cased code, the window's new airport text
    std::vector<std::string> labels; // entry i of the runway list, for record i of the table
};

// The airport handler: nothing changes unless the text has four characters; otherwise the table
// is looked up and the runway list's new entries are returned (select the first, if any).
std::optional<AirportLookupResult> OnAirportChanged(const std::string& airportText,
                                                    Prompts& prompts,
                                                    const std::string& path = kRunwayFileName);

// g_startPosition: every whole write, whole read and the disarm hold one lock, so the hot key
// sends either the whole old or the whole new record. Either thread.
void WriteStartPosition(const StartPosition& position);
StartPosition ReadStartPosition();
void DisarmStartPosition();
// Returns g_startPosition to its program-start value. Tests only.
void ResetStartPositionForTest();

// Arms the start of `pattern` for table record `runwayIndex`, writing the whole record at once.
// False, with the armed position untouched, for an index outside the table or a negative
// Altitude.
bool ComputeStartPosition(ApproachPattern pattern, std::uint32_t runwayIndex);

// The Set! command: refuses while not connected, arms the start and shows the checklist with
// the runway's ILS frequency. `runwayIndex` is the selected entry's index, -1 for none.
void OnSetPosition(int runwayIndex, ApproachPattern pattern, Prompts& prompts);

// The hot key's event, on the link thread: places the user aircraft at the armed start.
void PlaceAtStartPosition(std::uint32_t eventId);
