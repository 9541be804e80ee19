// Feeds arbitrary lines to vrek-sim's standard-input command handler, as its input reader
// hands them over, and checks that it reports only JSON objects and that a line it refuses
// changes nothing in the served aircraft.
#include "simulator/Commands.h"
#include "simulator/flight/FlightDriver.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool SameAircraft(const simulator::ServedAircraft& a, const simulator::ServedAircraft& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every line the log wrote since `from` is one JSON object; true when one was an error.
bool LoggedError(const std::string& written, std::size_t from) {
    bool error = false;
    for (std::size_t end; from < written.size(); from = end + 1) {
        end = written.find('\n', from);
        if (end == std::string::npos) {
            std::abort();
        }
        simulator::Json event =
            simulator::Json::parse(written.substr(from, end - from), nullptr, false);
        if (event.is_discarded() || !event.is_object()) {
            std::abort();
        }
        error |= event.value("event", "") == "error";
    }
    return error;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = ::open_memstream(&buffer, &length);
    {
        simulator::server::SimWorld world;
        simulator::EventLog log(out);
        simulator::server::SimServer server(world, log);
        simulator::flight::FlightSetup setup;
        setup.frozen = true;
        setup.runwaysPath = "";
        simulator::flight::FlightDriver driver(log, setup);
        simulator::FrameState state(log, driver);
        simulator::CommandHandler handler(world, server, log);
        handler.SetSource(&driver, &state);
        std::string_view input(reinterpret_cast<const char*>(data), size);
        while (!input.empty() && !handler.quitRequested()) {
            const std::size_t end = input.find('\n');
            simulator::ServedAircraft before;
            std::memcpy(&before, &world.aircraft, sizeof before);
            std::fflush(out);
            const std::size_t from = length;
            handler.HandleLine(input.substr(0, end));
            std::fflush(out);
            if (LoggedError(std::string(buffer, length), from) &&
                !SameAircraft(before, world.aircraft)) {
                std::abort();
            }
            input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        }
    }
    std::fclose(out);
    std::free(buffer);
    return 0;
}
