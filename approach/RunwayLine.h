// The runway file's line reader and the start geometry: one line of the file to a runway
// record, and a record to the start position of an approach pattern. Plain C++ that links
// nothing, so the trainer and vrek-sim read the file and place starts the same way. The start
// record is the simulator port's plain struct, in a header of its own.
#pragma once

#include "platform/simport/StartPosition.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One runway end, as read from one line of the runway file.
struct RunwayRecord {
    std::string label;
    double latitude = 0.0;
    double longitude = 0.0;
    std::int32_t elevation = 0;
    double heading = 0.0;
    std::int32_t column7 = 0;
    std::string ilsFrequency;
    std::int32_t column9 = 0;
    double headingOffset = 0.0;
};

// Splits one terminated line in place: separators are overwritten with terminators. The buffer
// is not owned and must outlive the tokenizer.
class CStringTokenizer {
public:
    CStringTokenizer(char* buffer, const char* delimiters, bool trimTrailingBlanks);
    virtual ~CStringTokenizer() = default;

    // The next token, pointing into the buffer; after the last token one empty token (the
    // terminator itself), then an empty text on every later call.
    const char* NextToken(const char* delimiters);
    const char* Delimiters() const { return delimiters; }

private:
    char* buffer;
    const char* delimiters;
    std::int32_t position;
    std::int32_t length;
    bool trimTrailingBlanks;
};

// Builds a runway record from one line of the runway file (columns 2 to 10); the line is split
// in place.
RunwayRecord ParseRunwayLine(char* line);

// The columns of a line that a runway end is made of, in file order.
enum RunwayColumn : std::size_t {
    kCodeColumn,
    kLabelColumn,
    kLatitudeColumn,
    kLongitudeColumn,
    kElevationColumn,
    kHeadingColumn,
    kColumn7,
    kIlsFrequencyColumn,
    kColumn9,
    kHeadingOffsetColumn,
    kRunwayColumnCount,
};
using RunwayColumns = std::array<std::string_view, kRunwayColumnCount>;

// The columns of one line as the tokenizer cuts them, seen where they stand instead of being
// copied and terminated: the text ends at the line's first NUL byte, each column loses its
// trailing blanks and tabs, and the columns the line lacks are empty.
RunwayColumns SplitRunwayColumns(std::string_view line);

// A column's number as the record holds it: the longest number at its start, white space
// skipped, 0 when there is none, held at its type's range.
double ReadRunwayDecimal(std::string_view column);
std::int32_t ReadRunwayInteger(std::string_view column);

// Writes column 2 as the runway list shows it into `label`, which has room for the column, and
// gives its length.
std::size_t WriteRunwayLabel(std::string_view column, char* label);

// The simulator's initial-position record; g_startPosition is armed while Altitude >= 0.
using StartPosition = platform::simport::StartPosition;

enum ApproachPattern : std::int32_t {
    Pattern4NM = 0,
    Pattern8NM = 1,
    Pattern12NM = 2,
    Pattern12NMLeft = 3,
    Pattern12NMRight = 4,
};

// Each pattern's name, as its button is labelled and as the tool takes it, in pattern order.
inline constexpr const char* kPatternNames[] = {"4NM", "8NM", "12NM", "12NM Left", "12NM Right"};

constexpr const char* PatternName(ApproachPattern pattern) {
    return kPatternNames[pattern];
}

// The pattern of that exact name; nothing for any other text.
std::optional<ApproachPattern> PatternNamed(std::string_view name);

struct GeoPoint {
    double latitude = 0.0;
    double longitude = 0.0;
};

// Moves `origin` by `distance` nautical miles on `bearing` over a flat earth, one mile being one
// minute of arc.
GeoPoint OffsetPoint(GeoPoint origin, double bearing, double distance);

// Brings an angle into range with one test each way, so 0 and 360 both stay as they are.
double WrapAngle(double degrees);

// The start position of `pattern` for the record; nothing when its Altitude would be negative,
// since such a record could never be armed.
std::optional<StartPosition> StartPositionFor(const RunwayRecord& runway, ApproachPattern pattern);
