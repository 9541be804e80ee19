// The simulator's report of what it sees: one JSON object per line on a stream, flushed at once
// so a test reading the other end of a pipe sees each event as it happens.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>

namespace simulator {

using Json = nlohmann::ordered_json;

class EventLog {
public:
    explicit EventLog(std::FILE* out) : out_(out) {}

    // Texts from clients are 8-bit; bytes that are not UTF-8 are written as U+FFFD.
    void Write(const Json& event);

private:
    std::FILE* out_;
};

} // namespace simulator
