#include "tests/simulator/flightgear/e2e/Desktop.h"

#include "tests/support/XDoTool.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace fge2e {

using namespace std::chrono_literals;

// Every namespace's first Xvfb is :0, and the socket files under /tmp/.X11-unix are shared by
// all of them: one Xvfb removed another's file, which then reset after its last client and hung.
// So only the abstract socket, which is the namespace's own, and no reset.
Desktop::Desktop() {
    xvfb_ = std::make_unique<vrektest::ChildProcess>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp", "-nolisten", "unix", "-noreset"});
    auto number = xvfb_->WaitForLine([](const std::string&) { return true; }, 20s);
    if (!number) {
        return;
    }
    display_ = ":" + *number;
    for (int i = 0; i < 100 && !Answers(); ++i) {
        std::this_thread::sleep_for(200ms);
    }
    if (!Answers()) {
        display_.clear();
    }
}

bool Desktop::Answers() const {
    std::string command = "timeout 5 xdpyinfo -display " + display_ + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

Desktop::~Desktop() {
    xvfb_->Signal(SIGTERM);
    xvfb_->WaitExit(10s);
}

std::string Desktop::Run(const std::string& args) const {
    return vrektest::XDoTool(display_, args);
}

std::string Desktop::FindWindow(const std::string& title, int seconds) const {
    for (int i = 0; i < seconds * 5; ++i) {
        std::string window = Run("search --onlyvisible --name '^" + title + "$'");
        if (!window.empty()) {
            return window;
        }
        std::this_thread::sleep_for(200ms);
    }
    return {};
}

bool Desktop::Focus(const std::string& title) const {
    std::string window = FindWindow(title, 30);
    if (window.empty()) {
        return false;
    }
    Run("windowfocus --sync " + window);
    std::this_thread::sleep_for(300ms);
    return true;
}

bool Desktop::Press(const std::string& title, const std::string& keys) const {
    if (!Focus(title)) {
        return false;
    }
    Run("key --delay 100 " + keys);
    return true;
}

bool Desktop::ClickAndType(const std::string& title, int x, int y, const std::string& text) const {
    std::string window = FindWindow(title, 30);
    if (window.empty() || !Focus(title)) {
        return false;
    }
    Run("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
        " click 1");
    std::this_thread::sleep_for(300ms);
    Run("key ctrl+a");
    Run("type --delay 50 " + text);
    return true;
}

void Desktop::Screenshot(const std::string& path) const {
    std::string command = "DISPLAY=" + display_ + " import -window root " + path + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "no screenshot %s\n", path.c_str());
    }
}

} // namespace fge2e
