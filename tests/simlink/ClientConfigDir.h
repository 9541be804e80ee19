// A fresh temporary working directory for the duration of a test, holding the SimConnect.cfg
// that points the client library at a port on 127.0.0.1. The previous working directory comes
// back when it goes away.
#pragma once

#include <cstdint>
#include <filesystem>

class ClientConfigDir {
public:
    ClientConfigDir();
    ~ClientConfigDir();
    ClientConfigDir(const ClientConfigDir&) = delete;
    ClientConfigDir& operator=(const ClientConfigDir&) = delete;

    // (Re)writes SimConnect.cfg so the next open goes to 127.0.0.1:port.
    void PointAt(std::uint16_t port) const;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
