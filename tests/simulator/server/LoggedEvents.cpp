/*
 * Reads the log back from a temporary file: each call flushes it, seeks to where the last read
 * ended, and parses and appends just the lines added since.
 */
#include "tests/simulator/server/LoggedEvents.h"

#include <cstdlib>

namespace vrektest {

LoggedEvents::LoggedEvents() : file_(std::tmpfile()), log_(file_) {}

LoggedEvents::~LoggedEvents() {
    std::fclose(file_);
}

const std::vector<nlohmann::json>& LoggedEvents::All() {
    std::fflush(file_);
    std::fseek(file_, readTo_, SEEK_SET);
    char* line = nullptr;
    std::size_t capacity = 0;
    while (::getline(&line, &capacity, file_) > 0) {
        events_.push_back(nlohmann::json::parse(line));
    }
    std::free(line);
    readTo_ = std::ftell(file_);
    return events_;
}

} // namespace vrektest
