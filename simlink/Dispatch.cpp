// Routes everything the simulator delivers; runs on the link thread inside CallDispatch.
#include "approach/Approach.h"
#include "landing/Landing.h"
#include "simlink/SimLink.h"

#include <algorithm>
#include <cstring>

namespace {

// Where a data message's values begin.
constexpr DWORD kDataOffset = sizeof(SIMCONNECT_RECV_SIMOBJECT_DATA) - sizeof(DWORD);
static_assert(kDataOffset == 40);

// The length a message can be read to: never past the buffer nor past what it claims.
DWORD MessageLength(const SIMCONNECT_RECV* pData, DWORD cbData) {
    if (cbData < sizeof(SIMCONNECT_RECV)) {
        return 0; // not even the size field can be read
    }
    return std::min(cbData, pData->dwSize);
}

// Copies the record of a data message out, when the message is long enough to hold it.
template <class Record>
bool ReadRecord(const SIMCONNECT_RECV_SIMOBJECT_DATA* pData, DWORD cbData, Record& record) {
    if (MessageLength(pData, cbData) < kDataOffset + sizeof(Record)) {
        return false;
    }
    std::memcpy(&record, &pData->dwData, sizeof(Record));
    return true;
}

void OnEvent(const SIMCONNECT_RECV* pData, DWORD cbData) {
    if (MessageLength(pData, cbData) >= sizeof(SIMCONNECT_RECV_EVENT)) {
        PlaceAtStartPosition(static_cast<const SIMCONNECT_RECV_EVENT*>(pData)->uEventID);
    }
}

} // namespace

void OnSimObjectData(const SIMCONNECT_RECV_SIMOBJECT_DATA* pData, DWORD cbData) {
    if (MessageLength(pData, cbData) < kDataOffset) {
        return;
    }
    switch (pData->dwRequestID) {
    case REQ_FLIGHT: {
        FlightSample sample;
        if (ReadRecord(pData, cbData, sample)) {
            OnFlightSample(sample);
        }
        break;
    }
    case REQ_LOCALIZER: {
        LocalizerSample sample;
        if (ReadRecord(pData, cbData, sample)) {
            OnLocalizerSample(sample);
        }
        break;
    }
    default: // REQ_POSITION's answer is dropped; other requests are not ours
        break;
    }
}

void SimDispatchProc(SIMCONNECT_RECV* pData, DWORD cbData, void* /*pContext*/) {
    if (pData == nullptr || MessageLength(pData, cbData) < sizeof(SIMCONNECT_RECV)) {
        return;
    }
    switch (pData->dwID) {
    case SIMCONNECT_RECV_ID_QUIT:
        g_bQuit.store(true);
        break;
    case SIMCONNECT_RECV_ID_EVENT:
        OnEvent(pData, cbData);
        break;
    case SIMCONNECT_RECV_ID_SIMOBJECT_DATA:
        OnSimObjectData(static_cast<const SIMCONNECT_RECV_SIMOBJECT_DATA*>(pData), cbData);
        break;
    default:
        break;
    }
}
