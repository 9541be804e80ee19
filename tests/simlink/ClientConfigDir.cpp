#include "tests/simlink/ClientConfigDir.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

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

std::uint16_t UnusedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    close(fd);
    return ntohs(address.sin_port);
}
