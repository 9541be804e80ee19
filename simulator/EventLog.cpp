#include "simulator/EventLog.h"

namespace simulator {

void EventLog::Write(const Json& event) {
    std::string line = event.dump(-1, ' ', false, Json::error_handler_t::replace);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

} // namespace simulator
