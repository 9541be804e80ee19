#include "approach/Approach.h"

// Runs on the link thread, which owns the connection: the port's placement is a link call.
void PlaceAtStartPosition(std::uint32_t eventId) {
    if (eventId != platform::simport::kHotKeyEvent) {
        return;
    }
    const StartPosition copy = ReadStartPosition();
    if (copy.Altitude < 0.0) {
        return;
    }
    platform::simport::CurrentSimPort().PlaceUserAircraft(copy);
}
