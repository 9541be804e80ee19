// A small JSON reader for the landing records: the whole text to a tree of values. Nesting is
// bounded, so a hostile line cannot exhaust the stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;  // an array's, or an object's member values
    std::vector<std::string> keys; // an object's member names, one for each item

    // The member named `key` of an object; null for anything else.
    const JsonValue* Find(std::string_view key) const;
};

// The value of the whole text; nothing when it is not one JSON value.
std::optional<JsonValue> ParseJson(std::string_view text);

// Appends `text` as a JSON string, quoted and escaped.
void AppendJsonString(std::string& out, std::string_view text);
// Appends the shortest text that reads back to the same double; null for one that is not finite.
void AppendJsonNumber(std::string& out, double value);

} // namespace analysis
