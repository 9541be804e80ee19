// Feeds arbitrary bytes as a .metar file to the weather's file reader, and checks it gives
// exactly the file's first 4096 bytes, up to the first zero byte.
#include "weather/Weather.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A file in memory, reached by its path as the Load command reaches a file on disk.
    const int fd = ::memfd_create("metar", MFD_CLOEXEC);
    if (fd < 0) {
        std::abort();
    }
    for (std::size_t at = 0; at < size;) {
        const ssize_t n = ::write(fd, data + at, size - at);
        if (n <= 0) {
            std::abort();
        }
        at += static_cast<std::size_t>(n);
    }
    const std::optional<std::string> metar = ReadMetarFile("/proc/self/fd/" + std::to_string(fd));
    ::close(fd);

    std::string_view expected(reinterpret_cast<const char*>(data), std::min(size, kMetarFileLimit));
    expected = expected.substr(0, expected.find('\0'));
    if (!metar || *metar != expected) {
        std::abort();
    }
    return 0;
}
