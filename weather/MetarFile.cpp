#include "platform/files/File.h"
#include "weather/Weather.h"

#include <cstring>

namespace {

// Up to `limit` bytes from the start; false on a read error.
bool ReadUpTo(platform::files::Handle fd, char* buffer, std::size_t limit, std::size_t& read) {
    read = 0;
    while (read < limit) {
        const std::ptrdiff_t got = platform::files::Read(fd, buffer + read, limit - read);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        read += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

// A read error counts as a file that cannot be opened: nothing half-read is taken.
std::optional<std::string> ReadMetarFile(const std::string& path) {
    platform::files::OpenFile file(path, platform::files::Access::Read);
    if (!file.IsOpen()) {
        return std::nullopt;
    }
    char buffer[kMetarFileLimit + 1];
    std::size_t read = 0;
    const bool failed = !ReadUpTo(file.Get(), buffer, kMetarFileLimit, read);
    file.Release();
    if (failed) {
        return std::nullopt;
    }
    buffer[read] = '\0';
    return std::string(buffer, std::strlen(buffer));
}

std::optional<std::string> OnLoadMetar(Prompts& prompts) {
    FileDialogOptions options;
    options.filter = "Metar Files (*.metar)|*.metar|All Files (*.*)|*.*||";
    options.defaultExtension = "metar";
    options.initialName = "*.metar";
    const std::optional<std::string> path = prompts.OpenFile(options);
    if (!path) {
        return std::nullopt;
    }
    std::optional<std::string> metar = ReadMetarFile(*path);
    if (!metar) {
        prompts.ErrorBox("Cannot open METAR file! [" + *path + "]");
    }
    return metar;
}
