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
    // Append access makes every write land at the file's end; read access lets the append lock.
    const DWORD rights = read ? GENERIC_READ : GENERIC_READ | FILE_APPEND_DATA | SYNCHRONIZE;
    const HANDLE file = CreateFileW(
        Wide(path).c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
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

// The file pointer after an append is where that append ended, so a fragment is cut off from
// there, through a second handle that may also shorten the file.
void RemoveFragment(HANDLE file, DWORD written) {
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(file, LARGE_INTEGER{}, &end, FILE_CURRENT) || end.QuadPart < written) {
        return;
    }
    const HANDLE writer = ReOpenFile(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, 0);
    if (writer == INVALID_HANDLE_VALUE) {
        return;
    }
    LARGE_INTEGER cut{};
    cut.QuadPart = end.QuadPart - written;
    if (SetFilePointerEx(writer, cut, nullptr, FILE_BEGIN)) {
        SetEndOfFile(writer);
    }
    CloseHandle(writer);
}

// One byte far past any file's end, locked by whoever appends for the time of the append. Wine
// finds the end and then writes, so two appends at once could land at one place; the lock keeps
// them one after the other there, and costs little where the system appends as one.
OVERLAPPED AppendLock() {
    OVERLAPPED at{};
    at.Offset = MAXDWORD - 1;
    at.OffsetHigh = 0x7FFFFFFF;
    return at;
}

bool AppendWhole(Handle file, std::string_view block) {
    OVERLAPPED lock = AppendLock();
    if (!LockFileEx(AsHandle(file), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lock)) {
        return false;
    }
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(block.size());
    const bool whole =
        WriteFile(AsHandle(file), block.data(), size, &written, nullptr) != 0 && written == size;
    if (!whole && written > 0) {
        RemoveFragment(AsHandle(file), written); // before the next append can follow it
    }
    lock = AppendLock();
    UnlockFileEx(AsHandle(file), 0, 1, 0, &lock);
    return whole;
}

bool FlushToDisk(Handle file) {
    return FlushFileBuffers(AsHandle(file)) != 0;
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
