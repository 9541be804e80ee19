#include "simulator/TraceRecorder.h"

#include "platform/simport/SampleData.h"
#include "simulator/server/VariableTable.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace simulator {

namespace {

// The sample's variables as the trainer registers them: the same name (any index written
// the same way) in the same place.
template <std::size_t N>
bool Matches(const server::DataDefinition& def, const platform::simport::SampleDatum (&names)[N]) {
    if (def.size() != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        std::optional<server::VariableRef> named = server::FindVariable(names[i].name);
        if (!def[i].variable || !named || def[i].variable->def != named->def ||
            def[i].variable->index != named->index) {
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
    char kind = Matches(def, platform::simport::kFlightSampleData)
                    ? 'F'
                    : (Matches(def, platform::simport::kLocalizerSampleData) ? 'L' : 0);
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
