// The simulator port over the client library. The link thread owns the connection and makes
// its calls on g_hSimConnect directly; the window thread's calls go through the connection
// guard, since the link may close the connection at any moment.
#include "simlink/SimLink.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace {

using platform::simport::StartPosition;

// The port's record is sent as the library's: the same fields at the same places.
static_assert(sizeof(StartPosition) == sizeof(SIMCONNECT_DATA_INITPOSITION));
static_assert(offsetof(StartPosition, Latitude) ==
              offsetof(SIMCONNECT_DATA_INITPOSITION, Latitude));
static_assert(offsetof(StartPosition, Longitude) ==
              offsetof(SIMCONNECT_DATA_INITPOSITION, Longitude));
static_assert(offsetof(StartPosition, Altitude) ==
              offsetof(SIMCONNECT_DATA_INITPOSITION, Altitude));
static_assert(offsetof(StartPosition, Pitch) == offsetof(SIMCONNECT_DATA_INITPOSITION, Pitch));
static_assert(offsetof(StartPosition, Bank) == offsetof(SIMCONNECT_DATA_INITPOSITION, Bank));
static_assert(offsetof(StartPosition, Heading) == offsetof(SIMCONNECT_DATA_INITPOSITION, Heading));
static_assert(offsetof(StartPosition, OnGround) ==
              offsetof(SIMCONNECT_DATA_INITPOSITION, OnGround));
static_assert(offsetof(StartPosition, Airspeed) ==
              offsetof(SIMCONNECT_DATA_INITPOSITION, Airspeed));

// Windows' DWORD is an unsigned long, another type of the same width as elsewhere.
template <typename A, typename B>
constexpr bool kSameWord =
    sizeof(A) == sizeof(B) &&
    std::is_integral_v<A>&& std::is_integral_v<B>&& std::is_unsigned_v<A> == std::is_unsigned_v<B>;
static_assert(
    kSameWord<decltype(StartPosition::OnGround), decltype(SIMCONNECT_DATA_INITPOSITION::OnGround)>);
static_assert(
    kSameWord<decltype(StartPosition::Airspeed), decltype(SIMCONNECT_DATA_INITPOSITION::Airspeed)>);

void RequestData(SIMCONNECT_DATA_REQUEST_ID request, SIMCONNECT_DATA_DEFINITION_ID definition,
                 SIMCONNECT_PERIOD period, DWORD origin) {
    SimConnect_RequestDataOnSimObject(g_hSimConnect.load(), request, definition,
                                      SIMCONNECT_OBJECT_ID_USER, period,
                                      SIMCONNECT_DATA_REQUEST_FLAG_DEFAULT, origin, 0, 0);
}

class LinkPort final : public platform::simport::SimPort {
public:
    bool IsConnected() override { return g_bConnected.load(); }

    void PlaceUserAircraft(const StartPosition& position) override {
        SIMCONNECT_DATA_INITPOSITION record;
        std::memcpy(&record, &position, sizeof(record));
        SimConnect_SetDataOnSimObject(g_hSimConnect.load(), DEF_INIT_POSITION,
                                      SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_DATA_SET_FLAG_DEFAULT,
                                      0, sizeof(record), &record);
    }

    void RequestFlightSamples(std::uint32_t origin) override {
        RequestData(REQ_FLIGHT, DEF_FLIGHT, SIMCONNECT_PERIOD_VISUAL_FRAME, origin);
    }

    void RequestLocalizerSample() override {
        RequestData(REQ_LOCALIZER, DEF_LOCALIZER, SIMCONNECT_PERIOD_ONCE, 0);
    }

    bool SetGlobalWeather(const std::string& metar, std::uint32_t transitionSeconds) override {
        const HRESULT result = CallOnConnection([&](HANDLE connection) {
            const HRESULT mode = SimConnect_WeatherSetModeGlobal(connection);
            const HRESULT observation =
                SimConnect_WeatherSetObservation(connection, transitionSeconds, metar.c_str());
            return FAILED(mode) ? mode : observation;
        });
        return SUCCEEDED(result);
    }

    void ShowText(const std::string& text, float seconds) override {
        std::string terminated = text; // the library takes the text with its terminator
        CallOnConnection([&](HANDLE connection) {
            return SimConnect_Text(connection, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, seconds,
                                   EVT_REPORT_TEXT, static_cast<DWORD>(terminated.size() + 1),
                                   terminated.data());
        });
    }
};

LinkPort g_linkPort;

} // namespace

namespace simlink {

platform::simport::SimPort& LinkSimPort() {
    return g_linkPort;
}

} // namespace simlink
