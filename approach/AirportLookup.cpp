#include "approach/Approach.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace {

constexpr int kAirportCodeLength = 4;

// The upper case of one character in the locale's encoding, or its own bytes when the upper
// case cannot be written.
void AppendUpperCase(wchar_t wide, const char* own, std::size_t ownLength, std::string& upper) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const wchar_t upperWide = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(wide)));
    const std::size_t made = std::wcrtomb(bytes, upperWide, &state);
    if (made == static_cast<std::size_t>(-1)) {
        upper.append(own, ownLength);
    } else {
        upper.append(bytes, made);
    }
}

// Upper-cases the text character by character and returns how many characters it has. A byte
// that starts no valid character counts as one character and stays as it is.
int UpperCaseText(const std::string& text, std::string& upper) {
    std::mbstate_t state{};
    int characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t left = text.size() - at;
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, text.data() + at, left, &state);
        if (used == 0 || used > left) {
            state = std::mbstate_t{};
            upper += text[at];
            ++at;
        } else {
            AppendUpperCase(wide, text.data() + at, used, upper);
            at += used;
        }
        ++characters;
    }
    return characters;
}

} // namespace

std::optional<std::string> AirportCodeFromText(const std::string& text) {
    std::string code;
    if (UpperCaseText(text, code) != kAirportCodeLength) {
        return std::nullopt;
    }
    return code;
}

std::optional<AirportLookupResult> OnAirportChanged(const std::string& airportText,
                                                    Prompts& prompts, const std::string& path) {
    std::optional<std::string> code = AirportCodeFromText(airportText);
    if (!code) {
        return std::nullopt;
    }
    LoadRunways(*code, prompts, path);
    AirportLookupResult result{*code, {}};
    for (const RunwayRecord& runway : GetRunwayTable()) {
        result.labels.push_back(runway.label);
    }
    return result;
}
