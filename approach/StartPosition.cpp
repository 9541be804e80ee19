#include "approach/Approach.h"

bool ComputeStartPosition(ApproachPattern pattern, std::uint32_t runwayIndex) {
    const RunwayTable& table = GetRunwayTable();
    if (runwayIndex >= table.size()) {
        return false;
    }
    const std::optional<StartPosition> position = StartPositionFor(table[runwayIndex], pattern);
    if (!position) {
        return false;
    }
    WriteStartPosition(*position);
    return true;
}
