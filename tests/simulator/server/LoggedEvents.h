// The simulator's event log on a temporary file, read back as JSON events: each line is parsed
// once, however often a test asks, since some ask after every frame of thousands.
#pragma once

#include "simulator/EventLog.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

namespace vrektest {

class LoggedEvents {
public:
    LoggedEvents();
    ~LoggedEvents();
    LoggedEvents(const LoggedEvents&) = delete;
    LoggedEvents& operator=(const LoggedEvents&) = delete;

    simulator::EventLog& Log() { return log_; }

    // Every event logged so far, in order.
    const std::vector<nlohmann::json>& All();

private:
    std::FILE* file_;
    simulator::EventLog log_;
    long readTo_ = 0;
    std::vector<nlohmann::json> events_;
};

} // namespace vrektest
