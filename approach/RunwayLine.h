// The runway file's line reader and the start geometry: one line of the file to a runway
// record, and a record to the start position of an approach pattern. Plain C++ that links
// nothing, so the trainer and vrek-sim read the file and place starts the same way. The start
// record is the simulator port's plain struct (its header only).
#pragma once

#include "platform/simport/SimPort.h"

#include <cstdint>
#include <optional>
#include <string>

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

// The simulator's initial-position record; g_startPosition is armed while Altitude >= 0.
using StartPosition = platform::simport::StartPosition;

enum ApproachPattern : std::int32_t {
    Pattern4NM = 0,
    Pattern8NM = 1,
    Pattern12NM = 2,
    Pattern12NMLeft = 3,
    Pattern12NMRight = 4,
};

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
