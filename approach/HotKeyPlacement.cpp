#include "approach/Approach.h"

// Runs on the link thread, which owns the connection, so it calls on g_hSimConnect directly.
void PlaceAtStartPosition(DWORD eventId) {
    if (eventId != EVT_CTRLSHIFTA) {
        return;
    }
    StartPosition copy = ReadStartPosition();
    if (copy.Altitude < 0.0) {
        return;
    }
    SimConnect_SetDataOnSimObject(g_hSimConnect.load(), DEF_INIT_POSITION,
                                  SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_DATA_SET_FLAG_DEFAULT, 0,
                                  sizeof(copy), &copy);
}
