#include "tests/simlink/ClientConfigDir.h"

#include <cstdlib>
#include <fstream>
#include <string>

ClientConfigDir::ClientConfigDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vrek-link-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
}

ClientConfigDir::~ClientConfigDir() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ClientConfigDir::PointAt(std::uint16_t port) const {
    // Written aside and renamed, so an open in progress never reads half a file.
    const auto temporary = path_ / "SimConnect.cfg.new";
    {
        std::ofstream file(temporary);
        file << "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=" << port << "\n";
    }
    std::filesystem::rename(temporary, path_ / "SimConnect.cfg");
}
