// What the window tests share: one QApplication for the test binary in a temporary home of its
// own, a working folder holding the sample runway file (a vrektest::ClientFolder), bounded waits
// that keep the window's events flowing, and a hook on the next modal box.
#pragma once

#include "tests/support/ClientFolder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace apptest {

// The working folder for one test, with the sample runway file unless told otherwise.
class WorkFolder : public vrektest::ClientFolder {
public:
    explicit WorkFolder(bool withRunwayFile = true);
};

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
