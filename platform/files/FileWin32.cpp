#include "platform/files/File.h"

#include <algorithm>
#include <windows.h>

namespace platform::files {

namespace {

HANDLE AsHandle(Handle file) {
    return reinterpret_cast<HANDLE>(file);
}

std::wstring Wide(const std::string& utf8) {
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

// The system's own wording of an error, as its programs show it, without the line end.
std::string ErrorText(DWORD error) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string out = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
    LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) {
        out.pop_back();
    }
    return out;
}

Handle Fail(OpenFailure* failure, DWORD error) {
    if (failure != nullptr) {
        failure->missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        failure->text = error == ERROR_BAD_FILE_TYPE ? "not a regular file" : ErrorText(error);
    }
    return kNoFile;
}

} // namespace

// A folder is refused as the system refuses it (access denied); a pipe, a console or a device
// opens but is no disk file. A named pipe without a server fails at once instead of waiting.
Handle Open(const std::string& path, Access access, OpenFailure* failure) {
    const bool read = access == Access::Read;
    const HANDLE file =
        CreateFileW(Wide(path).c_str(), read ? GENERIC_READ : GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    read ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Fail(failure, GetLastError());
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return Fail(failure, ERROR_BAD_FILE_TYPE);
    }
    return reinterpret_cast<Handle>(file);
}

std::ptrdiff_t Read(Handle file, char* into, std::size_t size) {
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
    if (!ReadFile(AsHandle(file), into, ask, &got, nullptr)) {
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

// An offset of all ones writes at the end of the file as one append, whoever else appends; the
// file pointer is then where that write ended, so a fragment is cut off from there.
bool AppendWhole(Handle file, std::string_view block) {
    OVERLAPPED atEnd{};
    atEnd.Offset = MAXDWORD;
    atEnd.OffsetHigh = MAXDWORD;
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(block.size());
    const bool ok = WriteFile(AsHandle(file), block.data(), size, &written, &atEnd) != 0;
    if (ok && written == size) {
        return true;
    }
    LARGE_INTEGER back{};
    back.QuadPart = -static_cast<LONGLONG>(written);
    if (written > 0 && SetFilePointerEx(AsHandle(file), back, nullptr, FILE_CURRENT)) {
        SetEndOfFile(AsHandle(file));
    }
    return false;
}

bool Close(Handle file) {
    return CloseHandle(AsHandle(file)) != 0;
}

std::string NativeLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

} // namespace platform::files
