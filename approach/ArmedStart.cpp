#include "approach/Approach.h"

#include <mutex>

namespace {

std::mutex g_startPositionMutex;
StartPosition g_startPosition{};

} // namespace

void WriteStartPosition(const StartPosition& position) {
    std::lock_guard lock(g_startPositionMutex);
    g_startPosition = position;
}

StartPosition ReadStartPosition() {
    std::lock_guard lock(g_startPositionMutex);
    return g_startPosition;
}

void DisarmStartPosition() {
    std::lock_guard lock(g_startPositionMutex);
    g_startPosition.Altitude = -1.0;
}

void ResetStartPositionForTest() {
    WriteStartPosition(StartPosition{});
}
