// Where a client of the simulator runs in a test: the client library reads SimConnect.cfg from
// the working directory, so a test gives it a fresh temporary folder as working directory and a
// file there that sends the connection to 127.0.0.1 and a port of the test's own.
#pragma once

#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vrektest {

// The text of a SimConnect.cfg whose one section points at 127.0.0.1:port, naming `simulator`
// in its Simulator key unless that is empty.
std::string ClientConfigFor(std::uint16_t port, std::string_view simulator = {});

// (Re)writes `folder`/SimConnect.cfg for `port` (and `simulator`). It is written aside and
// renamed, so an open in progress never reads half a file.
void PointClientAt(const std::filesystem::path& folder, std::uint16_t port,
                   std::string_view simulator = {});

// A temporary folder that is the working directory while it lives; the previous one comes back
// when it goes.
class ClientFolder {
public:
    ClientFolder();
    ~ClientFolder();
    ClientFolder(const ClientFolder&) = delete;
    ClientFolder& operator=(const ClientFolder&) = delete;

    // The next open goes to 127.0.0.1:port.
    void PointAt(std::uint16_t port) const { PointClientAt(folder_.Path(), port); }
    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::filesystem::path File(const std::string& name) const { return folder_.File(name); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        return folder_.Write(name, bytes);
    }

private:
    TempFolder folder_;
    WorkingDirectory here_;
};

} // namespace vrektest
