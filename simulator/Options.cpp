#include "simulator/Options.h"

#include "simulator/world/PilotStyle.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace simulator {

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

bool ParseSeed(std::string_view text, std::uint32_t& seed) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseRate(std::string_view text, double& rate) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rate);
    return ec == std::errc() && end == text.data() + text.size() && rate > 0.0 && rate <= 100.0;
}

ParsedOptions Failed(std::string message) {
    ParsedOptions parsed;
    parsed.outcome = ParseOutcome::Error;
    parsed.error = std::move(message);
    return parsed;
}

} // namespace

const char* UsageText() {
    return "usage: vrek-sim [--headless] [--port N] [--frozen] [--runways FILE] [--pilot STYLE]\n"
           "                [--rate N] [--seed N] [--record FILE] [--as SIMULATOR]\n"
           "                [--flightgear HOST:PORT --fg-stream PORT [--fg-aircraft NAME]]\n"
           "                [--xplane HOST[:PORT] [--xplane-remote]]\n"
           "       vrek-sim --flightgear-args [--fg-props PORT] [--fg-stream PORT]\n"
           "\n"
           "The stand-in simulator: serves the simulator's network protocol on 127.0.0.1.\n"
           "\n"
           "  --port N    listen on port N (default 5557); 0 picks a free port, which the\n"
           "              \"listening\" event reports\n"
           "  --headless  no window: JSON commands on standard input, one per line, and one\n"
           "              JSON event per line on standard output. With the window (the\n"
           "              default) both go on as well, but the end of input does not end it.\n"
           "  --frozen    no flight model: the aircraft holds the state last set (placement\n"
           "              or \"state\")\n"
           "  --runways FILE  the scenery's runway file (default r4.csv)\n"
           "  --pilot STYLE   the automatic pilot: smooth (default), firm, float, crab, offset,\n"
           "                  bank, bounce, goaround, manual for none, or hand to fly it with\n"
           "                  the window's keys or a joystick\n"
           "  --rate N    run N times faster than real time: more than 0, at most 100\n"
           "              (default 1). For tests and quick looks: the trainer times the flare\n"
           "              by the wall clock, so its Flare Distance reads 1/N of the truth\n"
           "  --seed N    the seed of the pilot's small variations (default 0)\n"
           "  --record FILE  write the flight and localizer samples served to the first client,\n"
           "                 as vrek-tool grade reads them\n"
           "  --as SIMULATOR  the simulator to stand in for: fsx (default), p3d, msfs2020 or\n"
           "              msfs2024: the protocols it accepts and its answer to the open; on\n"
           "              msfs2020 and msfs2024 on-screen text and weather have no effect\n"
           "  --help      this text\n"
           "  --flightgear HOST:PORT  serve the aircraft of a running FlightGear instead of the\n"
           "              built-in flight model: HOST:PORT is fgfs's props server (127.0.0.1 "
           "only)\n"
           "  --fg-stream PORT  the UDP port on 127.0.0.1 fgfs's generic output comes to (with\n"
           "              --flightgear); lines are taken from the first sender alone (fgfs),\n"
           "              and from the next once fgfs is gone\n"
           "  --fg-aircraft NAME  fgfs's aircraft (default c172p): an aircraft the gateway\n"
           "              knows is placed at its own approach speed, trimmed hands off on the\n"
           "              3-degree path; any other at the speed the trainer asked for\n"
           "              With --flightgear, --pilot smooth, firm, float, offset or bounce\n"
           "              flies fgfs's aircraft through its controls from each placement to a\n"
           "              stop; without it a person flies. The pilot program hands the\n"
           "              controls back when the aircraft has stopped, when a control moves in\n"
           "              fgfs's window (its keys), on H or a hand key in this window, or on\n"
           "              the pilot command with manual; the pilot command with a style takes\n"
           "              over again\n"
           "  --flightgear-args  print the fgfs arguments the gateway needs, one per line, and "
           "end\n"
           "  --fg-props PORT    the props server port those arguments name (default 5401; the\n"
           "              stream's is --fg-stream, default 5502)\n"
           "  --xplane HOST[:PORT]  serve the aircraft of a running X-Plane 12 through its UDP\n"
           "              data interface (port 49000 by default); HOST is 127.0.0.1 or\n"
           "              localhost unless --xplane-remote is given. X-Plane passes no keys\n"
           "              on: press the hot key in this window or send {\"cmd\":\"key\",\n"
           "              \"input\":\"ctrl+shift+A\"} on standard input\n"
           "  --xplane-remote  allow an X-Plane on another machine: its network can then send\n"
           "              vrek-sim frames in X-Plane's name, and sees the placements and texts\n";
}

std::string RateNote(double rate) {
    if (rate == 1.0) {
        return {};
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "--rate %g: %g times real time, for tests and quick looks. The trainer times "
                  "the flare by the wall clock, so its Flare Distance reads 1/%g of the truth.",
                  rate, rate, rate);
    return text;
}

namespace {

// FlightGear flies in real time and its own pilot program knows the styles the c172p flies.
std::string CheckGatewayOptions(const Options& o) {
    if (!o.xplane.address.empty()) {
        if (!o.flightgear.props.empty()) {
            return "--xplane and --flightgear each give the aircraft: choose one";
        }
        if (o.rate != 1.0 || o.frozen || o.pilotGiven) {
            return "--rate, --frozen and --pilot are for the built-in flight model; X-Plane "
                   "runs in real time and is flown in X-Plane";
        }
        return {};
    }
    if (o.flightgear.props.empty()) {
        return {};
    }
    if (o.rate != 1.0 || o.frozen) {
        return "--rate and --frozen are for the built-in flight model; FlightGear runs in real "
               "time";
    }
    const std::optional<world::PilotStyle> style = world::ParsePilotStyle(o.pilot);
    if (o.pilotGiven && !(style && world::FlightGearFlies(*style))) {
        return std::string("with --flightgear, --pilot takes ") + world::kFlightGearStyleNames +
               " (without it a person flies)";
    }
    return {};
}

} // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string fgError;
        OptionMatch xp = ParseXPlaneOption(argc, argv, i, parsed.options.xplane, fgError);
        if (xp == OptionMatch::Error) {
            return Failed(fgError);
        }
        if (xp == OptionMatch::Taken) {
            continue;
        }
        OptionMatch fg = ParseFlightGearOption(argc, argv, i, parsed.options.flightgear, fgError);
        if (fg == OptionMatch::Error) {
            return Failed(fgError);
        }
        if (fg == OptionMatch::Taken) {
            continue;
        }
        if (arg == "--headless") {
            parsed.options.headless = true;
        } else if (arg == "--frozen") {
            parsed.options.frozen = true;
        } else if (arg == "--runways" || arg == "--pilot" || arg == "--rate" || arg == "--seed" ||
                   arg == "--record" || arg == "--as") {
            if (i + 1 >= argc) {
                return Failed(std::string(arg) + " needs a value");
            }
            std::string_view value = argv[++i];
            Options& o = parsed.options;
            if (arg == "--runways") {
                o.runwaysPath = value;
            } else if (arg == "--pilot") {
                if (!world::ParsePilotStyle(value)) {
                    return Failed("not a pilot style: " + std::string(value) + " (" +
                                  world::PilotStyleNames() + ")");
                }
                o.pilot = value;
                o.pilotGiven = true;
            } else if (arg == "--record") {
                o.recordPath = value;
            } else if (arg == "--as") {
                o.as = server::FindStandIn(value);
                if (o.as == nullptr) {
                    return Failed("not a simulator to stand in for: " + std::string(value) + " (" +
                                  server::StandInNames() + ")");
                }
            } else if (arg == "--rate" && !ParseRate(value, o.rate)) {
                return Failed("not a rate more than 0 and at most 100: " + std::string(value));
            } else if (arg == "--seed" && !ParseSeed(value, o.seed)) {
                return Failed("not a seed: " + std::string(value));
            }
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
    if (std::string problem = CheckFlightGearOptions(parsed.options.flightgear); !problem.empty()) {
        return Failed(problem);
    }
    if (std::string problem = CheckXPlaneOptions(parsed.options.xplane); !problem.empty()) {
        return Failed(problem);
    }
    if (std::string problem = CheckGatewayOptions(parsed.options); !problem.empty()) {
        return Failed(problem);
    }
    return parsed;
}

} // namespace simulator
