// vrek-sim as a child process of a test: started with --headless --port 0 (plus any extra
// arguments), its JSON events read line by line, its commands written to its standard input.
// Unless the test asks for the flight model, it runs --frozen, holding every state it is given.
// Every wait is bounded, and the simulator dies with the test.
#pragma once

#include "tests/support/ChildProcess.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vrektest {

using EventMatch = std::function<bool(const nlohmann::json&)>;

enum class SimFlight { Frozen, Flying };

class SimProcess {
public:
    // `path` empty: $VREK_BUILD_DIR/simulator/vrek-sim. Waits up to 10 s for the listening
    // event; started() tells whether it came.
    explicit SimProcess(std::vector<std::string> extraArgs = {}, std::string path = {},
                        SimFlight flight = SimFlight::Frozen);

    static std::string DefaultPath();

    bool started() const { return port_ != 0; }
    std::uint16_t port() const { return port_; }
    pid_t pid() const { return child_.pid(); }

    bool Send(const nlohmann::json& command) { return child_.SendLine(command.dump()); }
    bool SendLine(const std::string& line) { return child_.SendLine(line); }
    bool PressKey(const std::string& input);
    bool SetState(const nlohmann::json& values);

    // Events so far, in order; a line that is not JSON comes as a JSON string.
    std::vector<nlohmann::json> Events() const;
    std::size_t EventCount() const { return child_.LineCount(); }
    // The first event at or after index `from` that `match` accepts.
    std::optional<nlohmann::json>
    WaitFor(const EventMatch& match, std::chrono::milliseconds timeout, std::size_t from = 0) const;
    // True once `count` events that `match` accepts have been seen.
    bool WaitForCount(const EventMatch& match, std::size_t count,
                      std::chrono::milliseconds timeout) const;

    // Sends quit and waits for the exit; the exit code, or nothing after `timeout`.
    std::optional<int> Quit(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::optional<int> WaitExit(std::chrono::milliseconds timeout) {
        return child_.WaitExit(timeout);
    }
    void Signal(int sig) { child_.Signal(sig); }
    void Kill() { child_.Kill(); }
    void CloseStdin() { child_.CloseStdin(); }

private:
    ChildProcess child_;
    std::uint16_t port_ = 0;
};

// Matches an event by its "event" name and, optionally, more fields that must be equal.
EventMatch IsEvent(const std::string& name,
                   const nlohmann::json& fields = nlohmann::json::object());

} // namespace vrektest
