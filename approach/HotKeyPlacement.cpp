#include "approach/Approach.h"

namespace {

constexpr DWORD kPlacementEvent = 1;         // EVT_CTRLSHIFTA, the client event of ctrl+shift+A
constexpr DWORD kInitPositionDefinition = 0; // DEF_INIT_POSITION

} // namespace

// Runs on the link thread, which owns the connection, so it calls on g_hSimConnect directly.
void PlaceAtStartPosition(DWORD eventId) {
    if (eventId != kPlacementEvent) {
        return;
    }
    StartPosition copy = ReadStartPosition();
    if (copy.Altitude < 0.0) {
        return;
    }
    SimConnect_SetDataOnSimObject(g_hSimConnect.load(), kInitPositionDefinition,
                                  SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_DATA_SET_FLAG_DEFAULT, 0,
                                  sizeof(copy), &copy);
}
