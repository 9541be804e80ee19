#include "app/NarrowText.h"

#include <climits>
#include <cwchar>

QString FromNarrow(const std::string& text) {
    std::wstring wide;
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t left = text.size() - at;
        wchar_t character = 0;
        const std::size_t used = std::mbrtowc(&character, text.data() + at, left, &state);
        if (used > left) {
            state = std::mbstate_t{};
            wide += L'\uFFFD';
            ++at;
        } else {
            wide += character;
            at += used == 0 ? 1 : used;
        }
    }
    return QString::fromStdWString(wide);
}

std::string ToNarrow(const QString& text) {
    std::string narrow;
    std::mbstate_t state{};
    for (const wchar_t character : text.toStdWString()) {
        char bytes[MB_LEN_MAX];
        const std::size_t made = std::wcrtomb(bytes, character, &state);
        if (made == static_cast<std::size_t>(-1)) {
            state = std::mbstate_t{};
            narrow += '?';
        } else {
            narrow.append(bytes, made);
        }
    }
    return narrow;
}
