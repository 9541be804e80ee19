#include "weather/Weather.h"

#include <cstdio>
#include <cstring>

// A read error counts as a file that cannot be opened: nothing half-read is taken.
std::optional<std::string> ReadMetarFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    char buffer[kMetarFileLimit + 1];
    const std::size_t read = std::fread(buffer, 1, kMetarFileLimit, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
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
