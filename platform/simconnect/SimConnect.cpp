// The client operations: each finds its connection by handle and sends one packet, or reads.
#include "platform/simconnect/SimConnect.h"

#include "platform/simconnect/ClientPackets.h"
#include "platform/simconnect/ConfigFile.h"
#include "platform/simconnect/Connection.h"
#include "platform/simconnect/HandleRegistry.h"
#include "platform/simconnect/OpenStop.h"

using namespace simconnect;

namespace {

// Encodes in the connection's own protocol; a call whose arguments make no packet is refused
// before the handle is, as it always was.
template <class Encode> HRESULT SendOn(HANDLE handle, Encode encode) {
    std::shared_ptr<Connection> connection = FindConnection(handle);
    std::optional<Packet> packet =
        encode(connection ? connection->simulator() : DefaultSimulator());
    if (!packet) {
        return E_INVALIDARG;
    }
    return connection ? connection->Send(std::move(*packet)) : E_FAIL;
}

} // namespace

// The window, user message and event handle are for a window-message wake-up that this
// library does not offer; the program polls with SimConnect_CallDispatch instead.
HRESULT SimConnect_Open(HANDLE* phSimConnect, LPCSTR szName, HWND, DWORD, HANDLE,
                        DWORD ConfigIndex) {
    if (phSimConnect == nullptr) {
        return E_INVALIDARG;
    }
    *phSimConnect = nullptr;
    std::optional<ServerAddress> address = FindServerAddress(ConfigIndex);
    if (!address) {
        return E_FAIL;
    }
    std::shared_ptr<Connection> connection = Connection::Open(*address, szName, OpenStopFlag());
    if (!connection) {
        return E_FAIL;
    }
    *phSimConnect = RegisterConnection(std::move(connection));
    return S_OK;
}

HRESULT SimConnect_Close(HANDLE hSimConnect) {
    std::shared_ptr<Connection> connection = RemoveConnection(hSimConnect);
    if (!connection) {
        return E_FAIL;
    }
    connection->Close();
    return S_OK;
}

HRESULT SimConnect_CallDispatch(HANDLE hSimConnect, DispatchProc pfcnDispatch, void* pContext) {
    std::shared_ptr<Connection> connection = FindConnection(hSimConnect);
    return connection ? connection->Dispatch(pfcnDispatch, pContext) : E_FAIL;
}

HRESULT SimConnect_AddToDataDefinition(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                       const char* DatumName, const char* UnitsName,
                                       SIMCONNECT_DATATYPE DatumType, float fEpsilon,
                                       DWORD DatumID) {
    return SendOn(hSimConnect, [&](const SimulatorChoice& sim) {
        return EncodeAddToDataDefinition(sim, DefineID, DatumName, UnitsName, DatumType, fEpsilon,
                                         DatumID);
    });
}

HRESULT SimConnect_RequestDataOnSimObject(HANDLE hSimConnect, SIMCONNECT_DATA_REQUEST_ID RequestID,
                                          SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                          SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_PERIOD Period,
                                          SIMCONNECT_DATA_REQUEST_FLAG Flags, DWORD origin,
                                          DWORD interval, DWORD limit) {
    return SendOn(hSimConnect, [&](const SimulatorChoice& sim) {
        return EncodeRequestDataOnSimObject(sim, RequestID, DefineID, ObjectID, Period, Flags,
                                            origin, interval, limit);
    });
}

HRESULT SimConnect_SetDataOnSimObject(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                      SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_DATA_SET_FLAG Flags,
                                      DWORD ArrayCount, DWORD cbUnitSize, void* pDataSet) {
    return SendOn(hSimConnect, [&](const SimulatorChoice& sim) {
        return EncodeSetDataOnSimObject(sim, DefineID, ObjectID, Flags, ArrayCount, cbUnitSize,
                                        pDataSet);
    });
}

HRESULT SimConnect_MapClientEventToSimEvent(HANDLE hSimConnect, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                            const char* EventName) {
    return SendOn(hSimConnect, [&](const SimulatorChoice& sim) {
        return EncodeMapClientEventToSimEvent(sim, EventID, EventName);
    });
}

HRESULT SimConnect_MapInputEventToClientEvent(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                              const char* szInputDefinition,
                                              SIMCONNECT_CLIENT_EVENT_ID DownEventID,
                                              DWORD DownValue, SIMCONNECT_CLIENT_EVENT_ID UpEventID,
                                              DWORD UpValue, BOOL bMaskable) {
    return SendOn(hSimConnect, [&](const SimulatorChoice& sim) {
        return EncodeMapInputEventToClientEvent(sim, GroupID, szInputDefinition, DownEventID,
                                                DownValue, UpEventID, UpValue, bMaskable);
    });
}

HRESULT SimConnect_SetInputGroupState(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                      DWORD dwState) {
    return SendOn(hSimConnect, [&](const SimulatorChoice& sim) {
        return EncodeSetInputGroupState(sim, GroupID, dwState);
    });
}

HRESULT SimConnect_AddClientEventToNotificationGroup(HANDLE hSimConnect,
                                                     SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
                                                     SIMCONNECT_CLIENT_EVENT_ID EventID,
                                                     BOOL bMaskable) {
    return SendOn(hSimConnect, [&](const SimulatorChoice& sim) {
        return EncodeAddClientEventToNotificationGroup(sim, GroupID, EventID, bMaskable);
    });
}

HRESULT SimConnect_Text(HANDLE hSimConnect, SIMCONNECT_TEXT_TYPE type, float fTimeSeconds,
                        SIMCONNECT_CLIENT_EVENT_ID EventID, DWORD cbUnitSize, void* pDataSet) {
    return SendOn(hSimConnect, [&](const SimulatorChoice& sim) {
        return EncodeText(sim, type, fTimeSeconds, EventID, cbUnitSize, pDataSet);
    });
}

HRESULT SimConnect_WeatherSetModeGlobal(HANDLE hSimConnect) {
    return SendOn(hSimConnect,
                  [&](const SimulatorChoice& sim) { return EncodeWeatherSetModeGlobal(sim); });
}

HRESULT SimConnect_WeatherSetObservation(HANDLE hSimConnect, DWORD Seconds, const char* szMETAR) {
    return SendOn(hSimConnect, [&](const SimulatorChoice& sim) {
        return EncodeWeatherSetObservation(sim, Seconds, szMETAR);
    });
}
