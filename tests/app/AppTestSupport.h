// What the window tests share: one QApplication for the test binary in a temporary home of its
// own, a temporary working folder holding the sample runway file and a SimConnect.cfg, bounded
// waits that keep the window's events flowing, and a hook on the next modal box.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace apptest {

// The working folder for one test; the previous one comes back when it goes.
class WorkFolder {
public:
    explicit WorkFolder(bool withRunwayFile = true);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // SimConnect.cfg sending the link to 127.0.0.1:port.
    void PointAt(std::uint16_t port) const;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

std::filesystem::path SourceDir();
std::filesystem::path BuildDir();
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

// A loopback port that nothing listens on.
std::uint16_t UnusedPort();

// Runs the window thread's events until `condition` holds; false after `timeout`.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Calls `handle` with the next modal window or popup menu that opens, however late, from inside
// its own event loop, so the handler can look at it and close it. A box the handler leaves open,
// or one that opens with no handler waiting, fails the test and is closed (see ModalWatch).
void OnNextModal(std::function<void(QWidget*)> handle);

} // namespace apptest
