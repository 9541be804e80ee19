/*
 * Converts text between the system's 8-bit code page and wide characters, asking for the length
 * first and then filling a string of that size.
 */
#include "app/win32/WideText.h"

#include "app/win32/Win32.h"

namespace win32 {

std::wstring WideFromNarrow(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    // The size is passed explicitly, so no terminator is counted and embedded nulls are carried
    // over. A size of 0 is an error to the system, hence the early return.
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string NarrowFromWide(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

} // namespace win32
