// Feeds arbitrary lines of FlightGear's generic output to vrek-sim's FlightGear source over its
// UDP socket, as fgfs sends them, and runs the frame loop's part between datagrams: what a
// client wrote is handed over, every ready frame is advanced and its input events taken. A
// stand-in for fgfs's props server reads every line the gateway writes to fgfs.
//
// The first byte is the setting; the rest is lines:
//   bits 0-3  the pilot program's style (0-9), or none (10-15: a person flies)
//   bits 4-5  stream lines per datagram, less one (fgfs sends one; a hiccup joins several)
//   bit 6     a client places the aircraft on final for PHNL 08L before the first line
//   bit 7     the props server is up (otherwise nothing listens on its port)
// A line beginning with '>' is what the props server answers next (the rest, then CR LF); an
// empty line is 0.6 s without a datagram; every other line goes to the stream.
//
// Checks: exactly one frame served for each line the parser takes; every served value finite,
// and none an aircraft cannot have (off the globe, faster than any aircraft flown);
// at most 8 hot-key presses from one frame; every line written to fgfs one well-formed command,
// each number in it finite and each control within its travel.
#include "MemFile.h"
#include "PropsStandIn.h"
#include "ServedFinite.h"
#include "simulator/SourceFrame.h"
#include "simulator/flightgear/FlightGearSource.h"
#include "simulator/flightgear/StreamLine.h"
#include "simulator/server/SimWorld.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using simulator::SourceClock;
using simulator::flightgear::FlightGearSource;

constexpr char kRunways[] = "PHNL,0081,21.325247,-157.940290,13,80.5,11281,111.70,0,9.5\n"
                            "PHNL,0261,21.326200,-157.907100,10,260.5,11281,0,0,9.5\n";
// One nautical mile before the threshold of 08L, on its centre line, at a light aircraft's
// approach speed.
constexpr wire::InitPositionRecord kOnFinal{21.325247, -157.958151, 330.0, 0.0, 0.0, 90.0, 0, 65};
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr auto kPause = std::chrono::milliseconds(600);
constexpr std::size_t kMaxDatagram = 65507; // what UDP carries over IPv4
constexpr std::size_t kMaxPressesPerFrame = 8;

std::FILE* Sink() {
    static std::FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

bool IsPath(std::string_view path) {
    if (path.size() < 2 || path.front() != '/') {
        return false;
    }
    for (char c : path) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// One line the gateway wrote to the props server.
void CheckWrite(std::string_view line) {
    Check(line.find_first_of("\r\n") == std::string_view::npos, "a write spans lines");
    if (line == "data") {
        return;
    }
    if (line.starts_with("get ")) {
        Check(IsPath(line.substr(4)), "a get without a property path");
        return;
    }
    Check(line.starts_with("set "), "a line that is neither data, get nor set");
    std::string_view rest = line.substr(4);
    std::size_t blank = rest.find(' ');
    Check(blank != std::string_view::npos && IsPath(rest.substr(0, blank)),
          "a set without a property path and a value");
    std::string value(rest.substr(blank + 1));
    Check(!value.empty(), "a set without a value");
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    if (*end == '\0') {
        Check(std::isfinite(number), "a number written to fgfs is not finite");
        if (rest.starts_with("/controls/")) {
            Check(number >= -1.0 && number <= 1.0, "a control written beyond its travel");
        }
    }
}

// What any aircraft's served record stays within, whatever a line said.
void CheckServedPhysical(const simulator::ServedAircraft& a) {
    constexpr double kFastestKt = 4000.0;
    constexpr double kFastestFtPerMin = 6800.0 * 60.0;
    Check(std::fabs(a.latitude) <= 90.0 && std::fabs(a.longitude) <= 180.0, "served off the globe");
    Check(a.altitude >= -2000.0 && a.altitude <= 400000.0, "served an altitude no aircraft has");
    Check(std::fabs(a.groundVelocity) <= kFastestKt &&
              std::fabs(a.airspeedIndicated) <= kFastestKt &&
              std::fabs(a.airspeedTrue) <= kFastestKt,
          "served faster than any aircraft flown");
    Check(std::fabs(a.verticalSpeed) <= kFastestFtPerMin,
          "served a climb or sink faster than any aircraft's");
}

class StreamRun {
public:
    StreamRun(std::uint8_t setting, PropsStandIn& props, const std::string& runways)
        : props_(props), linesPerDatagram_(1 + ((setting >> 4) & 3)),
          source_(log_, Setup(setting, props.port(), runways)), frame_(world_, source_, log_) {
        std::string error;
        Check(source_.Start(error), "the stream's port cannot be bound");
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(source_.Wait(now_).fd, reinterpret_cast<sockaddr*>(&address), &length);
        to_ = address;
        sender_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        Check(sender_ >= 0, "no socket to send the stream from");
        if ((setting & 0x40) != 0) {
            world_.placement = kOnFinal;
            world_.placements = 1;
        }
    }
    ~StreamRun() {
        props_.Reset();
        ::close(sender_);
    }
    StreamRun(const StreamRun&) = delete;
    StreamRun& operator=(const StreamRun&) = delete;

    void Take(std::string_view line) {
        if (line.empty() || line.front() == '>') {
            SendDatagram();
            if (line.empty()) {
                Step(kPause);
            } else {
                props_.Reply(line.substr(1));
                Step(kFrame);
            }
            return;
        }
        datagram_.append(line).push_back('\n');
        if (simulator::flightgear::ParseStreamLine(line)) {
            ++linesInDatagram_;
        }
        if (++groupedLines_ == linesPerDatagram_) {
            SendDatagram();
        }
    }

    // The rest of the stream, then: one frame for every line taken, none for any other.
    void Finish() {
        SendDatagram();
        Check(served_ == expected_, "frames served differ from the lines taken");
    }

private:
    static simulator::flightgear::GatewaySetup Setup(std::uint8_t setting, std::uint16_t props,
                                                     const std::string& runways) {
        simulator::flightgear::GatewaySetup setup{props, 0, runways, std::nullopt};
        if ((setting & 0x0f) < 10) {
            setup.pilot = static_cast<simulator::world::PilotStyle>(setting & 0x0f);
        }
        return setup;
    }

    // A datagram larger than UDP carries is not sent, and none of its lines counts.
    void SendDatagram() {
        if (!datagram_.empty()) {
            if (datagram_.size() <= kMaxDatagram &&
                ::sendto(sender_, datagram_.data(), datagram_.size(), 0,
                         reinterpret_cast<const sockaddr*>(&to_), sizeof to_) > 0) {
                expected_ += linesInDatagram_;
            }
            Step(kFrame);
        }
        datagram_.clear();
        groupedLines_ = 0;
        linesInDatagram_ = 0;
    }

    // Time passes, then the frame loop runs every ready frame and the props server reads.
    void Step(SourceClock::duration passed) {
        now_ += passed;
        while (source_.FrameReady(now_)) {
            served_ += frame_.Advance() ? 1 : 0;
            CheckServedFinite(world_.aircraft);
            CheckServedPhysical(world_.aircraft);
            Check(source_.TakeInputEvents().size() <= kMaxPressesPerFrame,
                  "more hot-key presses from one frame than the counter can say");
        }
        props_.Serve(CheckWrite);
    }

    PropsStandIn& props_;
    simulator::EventLog log_{Sink()};
    simulator::server::SimWorld world_;
    std::size_t linesPerDatagram_;
    FlightGearSource source_;
    simulator::SourceFrame frame_;
    SourceClock::time_point now_ = SourceClock::now();
    sockaddr_in to_{};
    int sender_ = -1;
    std::string datagram_;
    std::size_t groupedLines_ = 0;
    std::size_t linesInDatagram_ = 0;
    std::size_t expected_ = 0;
    std::size_t served_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    static const MemFile runways(reinterpret_cast<const std::uint8_t*>(kRunways),
                                 sizeof kRunways - 1);
    static PropsStandIn up(true);
    static PropsStandIn down(false);
    static const std::string runwaysPath = runways.Path();
    StreamRun run(data[0], (data[0] & 0x80) != 0 ? up : down, runwaysPath);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        run.Take(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    run.Finish();
    return 0;
}
