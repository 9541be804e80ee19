/*
 * Reads a JSON text by recursive descent and writes strings and numbers back out. ParseJson gives
 * the text to a Parser, where Value picks a reader by the first character, and Array and Object
 * call Value again for what they hold. The readers share the cursor at_, which only moves forward.
 * A false from one of them is passed straight up and becomes an empty result, so a partly built
 * tree never leaves the parser.
 */
#include "analysis/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace analysis {

namespace {

// The outermost value has depth 0 and each array or object adds one, so 33 brackets may nest if
// the innermost is empty; a value inside the 33rd is at depth 33 and fails.
constexpr int kMaxDepth = 32;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Whole() {
        JsonValue v;
        if (!Value(v, 0)) {
            return std::nullopt;
        }
        SkipBlanks();
        // Blanks may follow the value but nothing else may: "1 2" stops at the 2 and gives no
        // result.
        return at_ == text_.size() ? std::optional<JsonValue>(std::move(v)) : std::nullopt;
    }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool Word(std::string_view word) {
        // Value has checked that at_ is inside the text, so substr cannot throw; near the end it
        // returns a shorter piece, which does not match.
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    bool Value(JsonValue& v, int depth) {
        SkipBlanks();
        if (at_ >= text_.size() || depth > kMaxDepth) {
            return false;
        }
        switch (text_[at_]) {
        case '{':
            return Object(v, depth);
        case '[':
            return Array(v, depth);
        case '"':
            v.kind = JsonValue::Kind::String;
            return String(v.text);
        case 't':
            v.kind = JsonValue::Kind::Bool;
            v.boolean = true;
            return Word("true");
        case 'f':
            v.kind = JsonValue::Kind::Bool;
            return Word("false");
        case 'n':
            // The kind stays Null, as the boolean stays false for "false", because callers pass in
            // a freshly made JsonValue.
            return Word("null");
        default:
            return Number(v);
        }
    }

    bool Number(JsonValue& v) {
        const char* begin = text_.data() + at_;
        const char* end = text_.data() + text_.size();
        const auto [ptr, error] = std::from_chars(begin, end, v.number);
        // from_chars also accepts "inf" and "nan", which JSON does not have, so the finite test
        // turns them away. A character that starts no value ends up here too, which is why the
        // trailing comma in "[1,]" fails.
        if (error != std::errc{} || ptr == begin || !std::isfinite(v.number)) {
            return false;
        }
        v.kind = JsonValue::Kind::Number;
        at_ += static_cast<std::size_t>(ptr - begin);
        return true;
    }

    bool Hex4(std::uint32_t& code) {
        if (at_ + 4 > text_.size()) {
            return false;
        }
        const char* begin = text_.data() + at_;
        const auto [ptr, error] = std::from_chars(begin, begin + 4, code, 16);
        at_ += 4;
        // All four characters must be hex digits: "12G4" parses without an error but stops after
        // two, and the pointer test catches it.
        return error == std::errc{} && ptr == begin + 4;
    }

    // \uXXXX below 0x80 as the byte itself; above, as UTF-8 (surrogates as they stand).
    static void AppendCode(std::string& out, std::uint32_t code) {
        // For example 0xE9 takes the two-byte branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six
        // bits 0x29 give 0xA9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Escape(std::string& out) {
        if (at_ >= text_.size()) {
            return false;
        }
        const char c = text_[at_++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u': {
            std::uint32_t code = 0;
            if (!Hex4(code)) {
                return false;
            }
            AppendCode(out, code);
            return true;
        }
        default:
            return false;
        }
    }

    bool String(std::string& out) {
        ++at_; // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                return true;
            }
            // Raw control characters must be escaped in JSON. Without the cast, UTF-8 bytes from
            // 0x80 up would be negative where char is signed and would be refused as well.
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                out += c;
            } else if (!Escape(out)) {
                return false;
            }
        }
        return false;
    }

    bool Array(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::Array;
        ++at_;
        if (Take(']')) {
            return true;
        }
        do {
            JsonValue item;
            if (!Value(item, depth + 1)) {
                return false;
            }
            v.items.push_back(std::move(item));
        } while (Take(','));
        return Take(']');
    }

    bool Object(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::Object;
        ++at_;
        if (Take('}')) {
            return true;
        }
        do {
            SkipBlanks();
            std::string key;
            JsonValue member;
            // The quote is tested before String runs, because String steps over its first
            // character without looking at it.
            if (at_ >= text_.size() || text_[at_] != '"' || !String(key) || !Take(':') ||
                !Value(member, depth + 1)) {
                return false;
            }
            // Name and value are added together, only after both were read, so keys[i] belongs to
            // items[i]; Find depends on this.
            v.keys.push_back(std::move(key));
            v.items.push_back(std::move(member));
        } while (Take(','));
        return Take('}');
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (kind != Kind::Object) {
        return nullptr;
    }
    // Parsing keeps repeated names, and the first one wins here. The returned pointer leads into
    // this value's own items, so it lasts only while they are unchanged.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return &items[i];
        }
    }
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text) {
    return Parser(text).Whole();
}

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest form of a double needs at most 24 characters, so 32 leave room.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, error == std::errc{} ? end : buffer);
}

} // namespace analysis
