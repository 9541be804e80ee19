#include "simulator/TraceRecorder.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace simulator {

namespace {

constexpr std::array<std::string_view, 9> kFlightSample = {
    "GROUND VELOCITY",
    "PLANE ALT ABOVE GROUND",
    "PLANE PITCH DEGREES",
    "PLANE BANK DEGREES",
    "PLANE HEADING DEGREES MAGNETIC",
    "SIM ON GROUND",
    "AIRSPEED INDICATED",
    "VERTICAL SPEED",
    "GPS GROUND MAGNETIC TRACK",
};
constexpr std::array<std::string_view, 2> kLocalizerSample = {"NAV HAS LOCALIZER", "NAV CDI"};

template <std::size_t N>
bool Matches(const server::DataDefinition& def, const std::array<std::string_view, N>& names) {
    if (def.size() != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (!def[i].variable || def[i].variable->def->name != names[i] ||
            def[i].variable->index != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool TraceRecorder::Open(const std::string& path, std::string& error) {
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    std::fputs("# recorded by vrek-sim: F,time_ms,9 flight values; L,time_ms,has_localizer,cdi\n",
               file_.get());
    return true;
}

void TraceRecorder::Served(int client, const server::DataDefinition& def, const ServedAircraft& a,
                           std::int64_t timeMs) {
    if (!file_) {
        return;
    }
    char kind = Matches(def, kFlightSample) ? 'F' : (Matches(def, kLocalizerSample) ? 'L' : 0);
    if (kind == 0 || (client_ != 0 && client != client_)) {
        return;
    }
    client_ = client;
    std::fprintf(file_.get(), "%c,%lld", kind, static_cast<long long>(timeMs));
    for (const server::Datum& d : def) {
        std::fprintf(file_.get(), ",%.17g", server::ReadVariable(a, *d.variable, d.unit));
    }
    std::fputc('\n', file_.get());
    std::fflush(file_.get());
}

} // namespace simulator
