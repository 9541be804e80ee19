#include "simulator/EventLog.h"

namespace simulator {

std::string Quoted(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return std::string(text);
    }
    return std::string(text.substr(0, bytes)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void EventLog::Write(const Json& event) {
    std::string line = event.dump(-1, ' ', false, Json::error_handler_t::replace);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

} // namespace simulator
