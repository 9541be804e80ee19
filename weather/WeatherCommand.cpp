#include "simlink/state/LinkState.h"
#include "weather/Weather.h"

namespace {

// Seconds the simulator takes to blend into the new weather.
constexpr DWORD kWeatherTransitionSeconds = 1;

} // namespace

void OnSetWeather(const std::function<std::string()>& takeMetar, Prompts& prompts) {
    if (!g_bConnected.load()) {
        prompts.MessageBox("NOT connected with FSX!");
        return;
    }
    const std::string metar = takeMetar();
    // Through the connection guard: the link may close the connection at any moment.
    const HRESULT result = CallOnConnection([&metar](HANDLE connection) {
        const HRESULT mode = SimConnect_WeatherSetModeGlobal(connection);
        const HRESULT observation =
            SimConnect_WeatherSetObservation(connection, kWeatherTransitionSeconds, metar.c_str());
        return FAILED(mode) ? mode : observation;
    });
    prompts.MessageBox(SUCCEEDED(result) ? "Weather Set Complete!" : "Weather Set Failed!");
}
