#include "simulator/Options.h"

#include <charconv>
#include <string_view>

namespace vreksim {

namespace {

bool ParsePort(std::string_view text, std::uint16_t& port) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

ParsedOptions Failed(std::string message) {
    ParsedOptions parsed;
    parsed.outcome = ParseOutcome::Error;
    parsed.error = std::move(message);
    return parsed;
}

} // namespace

const char* UsageText() {
    return "usage: vrek-sim [--headless] [--port N] [--frozen]\n"
           "\n"
           "The stand-in simulator: serves the simulator's network protocol on 127.0.0.1.\n"
           "\n"
           "  --port N    listen on port N (default 5557); 0 picks a free port, which the\n"
           "              \"listening\" event reports\n"
           "  --headless  no window: JSON commands on standard input, one per line, and one\n"
           "              JSON event per line on standard output. There is no window yet, so\n"
           "              vrek-sim runs this way even without the option.\n"
           "  --frozen    the aircraft holds the state last set (placement or \"state\")\n"
           "  --help      this text\n";
}

ParsedOptions ParseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            parsed.options.headless = true;
        } else if (arg == "--frozen") {
            parsed.options.frozen = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.outcome = ParseOutcome::Help;
        } else if (arg == "--port" || arg.starts_with("--port=")) {
            std::string_view value;
            if (arg == "--port") {
                if (i + 1 >= argc) {
                    return Failed("--port needs a number");
                }
                value = argv[++i];
            } else {
                value = arg.substr(7);
            }
            if (!ParsePort(value, parsed.options.port)) {
                return Failed("not a port number: " + std::string(value));
            }
        } else {
            return Failed("unknown option: " + std::string(arg));
        }
    }
    return parsed;
}

} // namespace vreksim
