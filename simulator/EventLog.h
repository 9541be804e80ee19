// The simulator's report of what it sees: one JSON object per line on a stream, flushed at once
// so a test reading the other end of a pipe sees each event as it happens.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace simulator {

using Json = nlohmann::ordered_json;

// Enough of a text to recognise what a bad line was; escaped, at most six times as many bytes.
inline constexpr std::size_t kQuotedBytes = 200;

// A text from outside as an event quotes it: whole up to `bytes`, otherwise its first `bytes`
// and its length, so no input can make the log much larger than its own events.
std::string Quoted(std::string_view text, std::size_t bytes = kQuotedBytes);

class EventLog {
public:
    explicit EventLog(std::FILE* out) : out_(out) {}

    // Texts from clients are 8-bit; bytes that are not UTF-8 are written as U+FFFD.
    void Write(const Json& event);

private:
    std::FILE* out_;
};

} // namespace simulator
