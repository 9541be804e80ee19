#include "tests/support/SimProcess.h"

#include "tests/support/BuildTree.h"

namespace vrektest {

namespace {

nlohmann::json ParseEvent(const std::string& line) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    return event.is_discarded() ? nlohmann::json(line) : event;
}

std::vector<std::string> SimArgs(std::string path, std::vector<std::string> extraArgs,
                                 SimFlight flight) {
    std::vector<std::string> args{path.empty() ? SimProcess::DefaultPath() : std::move(path),
                                  "--headless", "--port", "0"};
    if (flight == SimFlight::Frozen) {
        args.push_back("--frozen");
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return args;
}

} // namespace

std::string SimProcess::DefaultPath() {
    return (BuildDir() / "simulator" / "vrek-sim").string();
}

SimProcess::SimProcess(std::vector<std::string> extraArgs, std::string path, SimFlight flight)
    : child_(SimArgs(std::move(path), std::move(extraArgs), flight)) {
    auto listening = WaitFor(IsEvent("listening"), std::chrono::seconds(10));
    if (listening && (*listening)["port"].is_number_unsigned()) {
        port_ = (*listening)["port"].get<std::uint16_t>();
    }
}

bool SimProcess::PressKey(const std::string& input) {
    return Send({{"cmd", "key"}, {"input", input}});
}

bool SimProcess::SetState(const nlohmann::json& values) {
    return Send({{"cmd", "state"}, {"set", values}});
}

std::vector<nlohmann::json> SimProcess::Events() const {
    std::vector<nlohmann::json> events;
    for (const std::string& line : child_.Lines()) {
        events.push_back(ParseEvent(line));
    }
    return events;
}

std::optional<nlohmann::json> SimProcess::WaitFor(const EventMatch& match,
                                                  std::chrono::milliseconds timeout,
                                                  std::size_t from) const {
    auto line = child_.WaitForLine([&match](const std::string& l) { return match(ParseEvent(l)); },
                                   timeout, from);
    if (!line) {
        return std::nullopt;
    }
    return ParseEvent(*line);
}

bool SimProcess::WaitForCount(const EventMatch& match, std::size_t count,
                              std::chrono::milliseconds timeout) const {
    std::size_t seen = 0;
    auto line = child_.WaitForLine(
        [&](const std::string& l) { return match(ParseEvent(l)) && ++seen == count; }, timeout);
    return line.has_value();
}

std::optional<int> SimProcess::Quit(std::chrono::milliseconds timeout) {
    Send({{"cmd", "quit"}});
    return child_.WaitExit(timeout);
}

EventMatch IsEvent(const std::string& name, const nlohmann::json& fields) {
    return [name, fields](const nlohmann::json& event) {
        if (!event.is_object() || !event.contains("event") || event["event"] != name) {
            return false;
        }
        for (const auto& [key, value] : fields.items()) {
            if (!event.contains(key) || event[key] != value) {
                return false;
            }
        }
        return true;
    };
}

} // namespace vrektest
