// The test's desktops: an Xvfb of its own per program, windows found by title and keys typed
// into them with xdotool, as a person would press them (there is no window manager, so the
// window is given the focus first).
#pragma once

#include "tests/support/ChildProcess.h"

#include <memory>
#include <string>

namespace fge2e {

class Desktop {
public:
    Desktop();
    // Ends Xvfb with SIGTERM, so that it ends cleanly.
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    // True once its Xvfb answers a client.
    bool started() const { return !display_.empty(); }
    // True while its Xvfb answers a client within 5 s.
    bool Answers() const;
    const std::string& display() const { return display_; }

    // The window called exactly `title`, waiting up to `seconds`; empty when none came.
    std::string FindWindow(const std::string& title, int seconds) const;
    // Focuses the window called `title` and presses `keys` (xdotool key names); false without
    // such a window.
    bool Press(const std::string& title, const std::string& keys) const;
    // Clicks at x, y of the window, then types `text`.
    bool ClickAndType(const std::string& title, int x, int y, const std::string& text) const;
    // A PNG of the whole screen.
    void Screenshot(const std::string& path) const;

private:
    std::string Run(const std::string& args) const;
    bool Focus(const std::string& title) const;

    std::unique_ptr<vrektest::ChildProcess> xvfb_;
    std::string display_;
};

} // namespace fge2e
