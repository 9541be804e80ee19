#include "platform/simport/SimPort.h"
#include "weather/Weather.h"

#include <cstdint>

namespace {

// Seconds the simulator takes to blend into the new weather.
constexpr std::uint32_t kWeatherTransitionSeconds = 1;

} // namespace

void OnSetWeather(const std::function<std::string()>& takeMetar, Prompts& prompts) {
    platform::simport::SimPort& simulator = platform::simport::CurrentSimPort();
    if (!simulator.IsConnected()) {
        prompts.MessageBox("NOT connected with FSX!");
        return;
    }
    const std::string metar = takeMetar();
    // The link may close the connection at any moment: then the port reports a failure.
    const bool set = simulator.SetGlobalWeather(metar, kWeatherTransitionSeconds);
    prompts.MessageBox(set ? "Weather Set Complete!" : "Weather Set Failed!");
}
