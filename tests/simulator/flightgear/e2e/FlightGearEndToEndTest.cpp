// The whole loop with the real FlightGear, inside a network namespace of the test's own with
// only loopback: fgfs (c172p at PHNL 08L) under Xvfb writing its flight model's record at 120
// steps a second, vrek-sim as its gateway, and the unchanged trainer under a second Xvfb. Set!
// with Automatic Save in the trainer, Ctrl+Shift+A pressed in fgfs's window; the placed aircraft
// flies 20 s hands off, trimmed, then the pilot program takes over and lands, and the trainer's
// block must agree with FlightGear's own touchdown record. Stopped, the pilot hands the controls
// back to fgfs's keys.
#include "analysis/RecordJson.h"
#include "analysis/RunwayFrame.h"
#include "simulator/flightgear/PropsClient.h"
#include "tests/simulator/flightgear/e2e/Desktop.h"
#include "tests/simulator/flightgear/e2e/OwnCores.h"
#include "tests/simulator/flightgear/e2e/PrivateNetwork.h"
#include "tests/simulator/flightgear/e2e/TouchdownTruth.h"
#include "tests/support/SimProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using vrektest::IsEvent;
namespace fs = std::filesystem;

constexpr const char* kFgfs = "/usr/games/fgfs";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

bool UnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The report file's rows: value and grade by label.
struct Report {
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> grades;
};

Report ReadReport(const fs::path& file) {
    std::ifstream in(file);
    Report report;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');) {
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        if (cells.size() == 4) {
            report.values[cells[0]] = cells[1];
            report.grades[cells[0]] = cells[3];
        }
    }
    return report;
}

// The longest interval between two samples served in the last second up to the first one on
// the ground after the approach, that last one included (touchdown happened in it): one of
// fgfs's rendered frames as it ran on this machine. The wheels that settle on the runway where
// fgfs starts are not the touchdown: only samples after the aircraft was above 300 ft count.
double FrameSeconds(const fs::path& trace) {
    std::ifstream in(trace);
    std::vector<long> airborne;
    bool approached = false;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, ',');) {
            cells.push_back(cell);
        }
        if (cells.size() < 11 || cells[0] != "F") {
            continue;
        }
        approached = approached || std::atof(cells[3].c_str()) > 300.0;
        if (!approached) {
            continue;
        }
        bool onGround = cells[7] == "1";
        if (onGround && airborne.size() > 30) {
            airborne.push_back(std::atol(cells[1].c_str()));
            break;
        }
        airborne.push_back(onGround ? -1 : std::atol(cells[1].c_str()));
    }
    long longest = 17;
    for (std::size_t i = airborne.size() > 31 ? airborne.size() - 31 : 1; i < airborne.size();
         ++i) {
        if (airborne[i] >= 0 && airborne[i - 1] >= 0) {
            longest = std::max(longest, airborne[i] - airborne[i - 1]);
        }
    }
    return static_cast<double>(longest) / 1000.0;
}

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "vrek-fg-e2e-XXXXXX").string();
        path = mkdtemp(pattern.data()) != nullptr ? pattern : "";
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Every program the test starts keeps its settings and caches (fgfs's .fgfsrc, the GL shader
// cache, Qt's settings and runtime folder) in the test's folder, never in the user's home.
bool KeepOutOfHome(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder / "home", error);
    fs::create_directories(folder / "runtime", error);
    fs::permissions(folder / "runtime", fs::perms::owner_all, error);
    if (error) {
        return false;
    }
    const std::pair<const char*, fs::path> places[] = {
        {"HOME", folder / "home"},
        {"XDG_CONFIG_HOME", folder / "home" / ".config"},
        {"XDG_CACHE_HOME", folder / "home" / ".cache"},
        {"XDG_DATA_HOME", folder / "home" / ".local" / "share"},
        {"XDG_RUNTIME_DIR", folder / "runtime"}};
    bool set = true;
    for (const auto& [name, path] : places) {
        set = set && setenv(name, path.c_str(), 1) == 0;
    }
    return set;
}

std::vector<std::string> FgfsArgs(const fs::path& folder) {
    vrektest::ChildProcess args(
        {Env("VREK_BUILD_DIR") + "/simulator/vrek-sim", "--flightgear-args"});
    args.WaitExit(10s);
    args.WaitForOutputEnd(10s);
    std::vector<std::string> argv{kFgfs};
    for (const std::string& a : args.Lines()) {
        argv.push_back(a);
    }
    for (const char* a :
         {"--aircraft=c172p", "--airport=PHNL", "--runway=08L", "--timeofday=noon",
          "--disable-random-objects", "--disable-ai-traffic", "--disable-real-weather-fetch",
          "--disable-sound", "--disable-splash-screen", "--geometry=800x600",
          "--prop:/sim/rendering/draw-mask/terrain=false",
          "--prop:/sim/rendering/draw-mask/models=false",
          "--prop:/sim/rendering/draw-mask/aircraft=false",
          "--prop:/sim/rendering/draw-mask/clouds=false",
          "--prop:/sim/frame-rate-throttle-hz=60"}) {
        argv.emplace_back(a);
    }
    argv.push_back("--prop:/sim/jsbsim/output-directive-file=" + (folder / "truth.xml").string());
    return argv;
}

// Empty once fgfs's first line has come; else why not. A fgfs that cannot open its window waits
// forever in a message box no one sees, so a lost X server fails at once.
std::string WaitForFirstLine(const vrektest::SimProcess& sim, vrektest::ChildProcess& fgfs,
                             const fge2e::Desktop& desk) {
    for (int i = 0; i < 120; ++i) {
        // Its threads are pinned while it starts, to the core of every other fgfs too.
        fge2e::ReturnToOwnCores(fgfs.pid());
        if (sim.WaitFor(IsEvent("unstalled"), 5s)) {
            return {};
        }
        if (auto code = fgfs.WaitExit(0ms)) {
            return "fgfs ended (" + std::to_string(*code) + ") before its first line";
        }
        if (!desk.Answers()) {
            return "fgfs's X server " + desk.display() + " stopped answering";
        }
    }
    return "fgfs sent no line in 10 minutes";
}

// One property from fgfs's props server, waiting up to `seconds` for an answer.
std::string GetProperty(const std::string& path, int seconds = 10) {
    simulator::flightgear::PropsClient props(5401);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        props.Poll(std::chrono::steady_clock::now());
        if (auto v = props.Get(path, 2s)) {
            return *v;
        }
        std::this_thread::sleep_for(200ms);
    }
    return {};
}

// vrek-sim's events but the calls, for a failure's message.
std::string SaidSoFar(const vrektest::SimProcess& sim) {
    std::string said;
    for (const json& e : sim.Events()) {
        if (!e.is_object() || e.value("event", "") != "call" || e.value("op", "") == "Text" ||
            e.value("op", "") == "SetDataOnSimObject") {
            said += e.dump() + "\n";
        }
    }
    return said;
}

// The 20 s after the placement in FlightGear's record (its first half second still settles the
// speed written) against what the gateway says it placed, printed beside the landing: how far
// the aircraft strays hands off, trimmed, from its engine's start in the air on.
void SayHandsOff(const fs::path& folder, const json& placed) {
    const std::vector<fge2e::TruthStep> steps = fge2e::ReadTruth(folder / "truth.csv");
    auto at = std::find_if(steps.begin(), steps.end(),
                           [](const fge2e::TruthStep& s) { return s.aglFt > 1000.0; });
    ASSERT_NE(at, steps.end()) << "FlightGear's record never shows the placement";
    const double from = at->timeS + 0.5, to = at->timeS + 20.0;
    const double speed = placed.value("speed_kt", 0.0);
    const double sink = placed.value("vertical_speed_fpm", 0.0);
    const double pitch = placed.value("pitch_deg", 0.0);
    double worstKt = 0.0, worstFpm = 0.0, worstDeg = 0.0, last = 0.0;
    for (; at != steps.end() && at->timeS <= to; ++at) {
        if (at->timeS >= from) {
            worstKt = std::max(worstKt, std::fabs(at->calibratedKt - speed));
            worstFpm = std::max(worstFpm, std::fabs(at->verticalSpeedFps * 60.0 - sink));
            worstDeg = std::max(worstDeg, std::fabs(at->pitchDeg - pitch));
            last = at->timeS;
        }
    }
    std::printf("hands off for %.1f s from %.1f kt, %.0f ft/min, pitch %.1f: off by at most "
                "%.1f kt, %.0f ft/min, %.1f degrees\n",
                last - from + 0.5, speed, sink, pitch, worstKt, worstFpm, worstDeg);
}

// Metres right of FlightGear's own centre line of PHNL 08L (its runway's two ends), on a flat
// earth near the runway.
double CentreLineOffsetM(const fge2e::TruthStep& step) {
    constexpr double kMetresPerDeg = 111194.9;
    constexpr double kFromLat = 21.32524700, kFromLon = -157.94323300; // 08L
    constexpr double kToLat = 21.32524400, kToLon = -157.90709400;     // 26R
    const double east = std::cos(kFromLat * 3.14159265358979 / 180.0) * kMetresPerDeg;
    const double dx = (kToLon - kFromLon) * east, dy = (kToLat - kFromLat) * kMetresPerDeg;
    const double px = (step.longitudeDeg - kFromLon) * east;
    const double py = (step.latitudeDeg - kFromLat) * kMetresPerDeg;
    return (px * dy - py * dx) / std::hypot(dx, dy);
}

void Beside(const char* item, const std::string& trainer, const fge2e::Range& truth) {
    std::printf("  %-26s trainer %-12s FlightGear %.3f .. %.3f\n", item, trainer.c_str(), truth.lo,
                truth.hi);
}

// Each of the trainer's values within the truth over one frame before touchdown, widened by
// the trainer's own rounding: whole feet a minute and knots are cut (up to 1 below), tenths of
// a degree rounded.
void CheckAgainstTruth(const fs::path& folder, const fs::path& trace, double variation,
                       const std::string& line) {
    double frameS = FrameSeconds(trace);
    auto truth = fge2e::FindTouchdown(fge2e::ReadTruth(folder / "truth.csv"), frameS);
    ASSERT_TRUE(truth) << "FlightGear's record holds no touchdown";
    Report report = ReadReport(folder / "LandingReport.txt");
    auto& rows = report.values;
    ASSERT_TRUE(rows.contains("Heading [Sideslip Angle]")) << "no report block";
    std::string heading = rows["Heading [Sideslip Angle]"];
    double headingMag = std::atof(heading.c_str());
    double sideslip = std::atof(heading.substr(heading.find('[') + 1).c_str());
    std::printf("%s\none frame = %.3f s; touchdown at FDM time %.4f s; magnetic variation %.2f\n",
                line.c_str(), frameS, truth->step.timeS, variation);
    Beside("Vertical Speed (sink)", rows["Vertical Speed"], truth->sinkFpm);
    Beside("Airspeed", rows["Airspeed"], truth->airspeedKt);
    Beside("Pitch", rows["Pitch"], truth->pitchDeg);
    Beside("Bank", rows["Bank"], truth->bankDeg);
    Beside("Heading (true)", std::to_string(headingMag + variation), truth->headingTrueDeg);
    Beside("Sideslip", std::to_string(sideslip), truth->sideslipDeg);
    std::printf("  %-26s trainer %-12s FlightGear %.1f\n", "Flare Distance",
                rows["Flare Distance"].c_str(), truth->flareDistanceFt);
    const double offsetM = CentreLineOffsetM(truth->step);
    std::printf("  %-26s trainer %-12s FlightGear %.2f m right\n", "Centre line",
                rows["Centerline Deviation"].c_str(), offsetM);
    // A frame of a second says fgfs barely ran, and a landing flown so ends anywhere and still
    // falls inside so wide a truth. The pilot program's landings flare on the centre line.
    ASSERT_LE(frameS, 1.0) << "fgfs drew too few frames before touchdown to compare";
    EXPECT_GT(std::stod(rows["Flare Distance"]), 0.0) << "no flare";
    EXPECT_NE(report.grades["Centerline Deviation"], "FAIL");
    EXPECT_LT(std::fabs(offsetM), 1.0) << "the pilot holds the centre line";
    EXPECT_TRUE(truth->sinkFpm.Holds(std::stod(rows["Vertical Speed"]), 1.0));
    EXPECT_TRUE(truth->airspeedKt.Holds(std::stod(rows["Airspeed"]), 1.0));
    EXPECT_TRUE(truth->pitchDeg.Holds(std::stod(rows["Pitch"]), 0.051));
    EXPECT_TRUE(truth->bankDeg.Holds(std::stod(rows["Bank"]), 0.051));
    EXPECT_TRUE(truth->headingTrueDeg.Holds(headingMag + variation, 0.051));
    // The trainer's sideslip is from FlightGear's magnetic track and heading, which put it
    // 0.0087-0.0090 degrees beyond JSBSim's own ground track and heading at this touchdown
    // (seven landings); its rounding alone could not hold that at a tenth's edge.
    EXPECT_TRUE(truth->sideslipDeg.Holds(sideslip, 0.051 + 0.02));
    // The trainer times the flare by its clock between samples (a few frames) and counts in
    // whole numbers: each ground speed cut to a knot (their mean up to 1 kt less), the mean
    // halved in whole knots (0.5 kt) and made whole thousands of feet an hour (0.165 kt), so up
    // to 1.665 kt less over the flare's time.
    double feetPerFrame = truth->step.groundspeedKt * 1.6878 * frameS;
    EXPECT_NEAR(std::stod(rows["Flare Distance"]), truth->flareDistanceFt,
                5.0 * feetPerFrame + 1.665 * 1.6878 * truth->flareSeconds);
}

// JSBSim's largest load factor in the second from the record's first contact, at the steps of
// the frames the record holds (the samples carry JSBSim's own clock).
double PeakGAtServedFrames(const analysis::LandingRecord& record,
                           const std::vector<fge2e::TruthStep>& steps) {
    const double contactS = record.measures.touchdown.timeS;
    double peak = 0.0;
    for (const analysis::AnalysisSample& s : record.samples) {
        if (s.timeS < contactS - 1e-6 || s.timeS > contactS + 1.0 + 1e-6) {
            continue;
        }
        const auto at =
            std::min_element(steps.begin(), steps.end(), [&](const auto& a, const auto& b) {
                return std::fabs(a.timeS - s.timeS) < std::fabs(b.timeS - s.timeS);
            });
        peak = at != steps.end() ? std::max(peak, at->loadFactor) : peak;
    }
    return peak;
}

// The analysis's record of the landing, from its own connection, against JSBSim's: the touchdown
// point within one frame of travel, the offset within 3 ft, the rate within 20 ft/min of the
// sink over the last frame, the peak G within 0.1 and every bounce.
void CheckRecordAgainstTruth(const fs::path& folder, const fs::path& trace) {
    std::optional<analysis::LandingRecord> record;
    for (int i = 0; i < 600 && !record; ++i) {
        std::ifstream in(folder / "LandingRecords.jsonl");
        std::string line;
        if (std::getline(in, line)) {
            record = analysis::RecordFromJson(line);
        }
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(record) << "no landing record beside the report";
    ASSERT_TRUE(record->runway && record->measures.touchdown.pastThresholdFt);
    const double frameS = FrameSeconds(trace);
    const std::vector<fge2e::TruthStep> steps = fge2e::ReadTruth(folder / "truth.csv");
    auto truth = fge2e::FindTouchdown(steps, frameS);
    ASSERT_TRUE(truth);
    const double servedPeakG = PeakGAtServedFrames(*record, steps);
    const analysis::RunwayOffset at = analysis::OffsetFromThreshold(
        *record->runway, truth->step.latitudeDeg, truth->step.longitudeDeg);
    const analysis::LandingMeasures& m = record->measures;
    std::printf("  %-26s analysis %-10.1f JSBSim %.1f\n", "Touchdown point (ft)",
                *m.touchdown.pastThresholdFt, at.alongFt);
    std::printf("  %-26s analysis %-10.2f JSBSim %.2f\n", "Right of centre (ft)",
                *m.touchdown.rightOfCentreFt, at.rightFt);
    std::printf("  %-26s analysis %-10.1f JSBSim %.1f .. %.1f (single sample %.1f)\n",
                "Touchdown rate (ft/min)", m.fittedRateFpm, truth->sinkFpm.lo, truth->sinkFpm.hi,
                m.singleSampleRateFpm);
    std::printf("  %-26s analysis %-10.3f JSBSim %.3f at the frames served, %.3f at its 120 Hz\n",
                "Peak G", m.peakG, servedPeakG, truth->peakG);
    std::printf("  %-26s analysis %-10zu JSBSim %d\n", "Bounces", m.bounces.size(), truth->bounces);
    std::printf("  %-26s analysis %.1f s %.0f ft; gates %s/%s\n", "Float from 50 ft",
                m.floatTimeS.value_or(-1.0), m.floatDistanceFt.value_or(-1.0),
                m.gate1000.passed ? "pass" : "FAIL", m.gate500.passed ? "pass" : "FAIL");
    EXPECT_NEAR(*m.touchdown.pastThresholdFt, at.alongFt,
                truth->step.groundspeedKt * 1.6878 * frameS);
    EXPECT_NEAR(*m.touchdown.rightOfCentreFt, at.rightFt, 3.0);
    EXPECT_TRUE(truth->sinkFpm.Holds(m.fittedRateFpm, 20.0));
    // fgfs serves a frame only as it renders one: the gear's spike of one or two 120 Hz steps
    // falls between frames on some runs (5.43 g at 120 Hz, 4.03 g on every frame served).
    EXPECT_NEAR(m.peakG, servedPeakG, 0.1);
    EXPECT_EQ(static_cast<int>(m.bounces.size()), truth->bounces);
}

} // namespace

TEST(FlightGearEndToEnd, TheTrainersReportIsFlightGearsTouchdown) {
    if (UnderSanitizer()) {
        GTEST_SKIP() << "fgfs is not run under a sanitizer build";
    }
    // Five minutes of a real fgfs: flown when asked for by name (CI does), and then a missing
    // FlightGear or namespace is a failure, not a skip.
    const bool asked = std::getenv("VREK_FLIGHTGEAR_E2E") != nullptr;
    if (!fs::exists(kFgfs)) {
        if (asked) {
            FAIL() << "VREK_FLIGHTGEAR_E2E is set but FlightGear is not installed (" << kFgfs
                   << " is missing): scripts/install-deps --flightgear";
        }
        GTEST_SKIP() << "FlightGear is not installed (scripts/install-deps --flightgear)";
    }
    if (!asked) {
        GTEST_SKIP() << "set VREK_FLIGHTGEAR_E2E=1 to fly a landing in the real fgfs";
    }
    std::string why;
    ASSERT_TRUE(fge2e::EnterPrivateNetwork(why))
        << "cannot make a private network namespace for fgfs (run as root, or where user "
           "namespaces are allowed): "
        << why;
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    ASSERT_TRUE(KeepOutOfHome(folder.path));
    const fs::path source = Env("VREK_SOURCE_DIR");
    {
        std::ofstream r4(folder.path / "r4.csv");
        r4 << std::ifstream(source / "resources" / "r4.csv").rdbuf()
           << std::ifstream(source / "resources" / "flightgear" / "r4.csv").rdbuf();
        std::ofstream(folder.path / "truth.xml")
            << fge2e::OutputDirective(folder.path / "truth.csv");
    }
    fge2e::Desktop fgDesk, trainerDesk;
    ASSERT_TRUE(fgDesk.started() && trainerDesk.started()) << "Xvfb did not start";

    const fs::path trace = folder.path / "trace.csv";
    vrektest::SimProcess sim({"--flightgear", "127.0.0.1:5401", "--fg-stream", "5502", "--runways",
                              (folder.path / "r4.csv").string(), "--record", trace.string()},
                             {}, vrektest::SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    vrektest::ChildProcess fgfs(FgfsArgs(folder.path),
                                {"DISPLAY=" + fgDesk.display(), "DBUS_FATAL_WARNINGS=0",
                                 "FG_HOME=" + (folder.path / "fg-home").string()},
                                folder.path.string());
    const std::string noLine = WaitForFirstLine(sim, fgfs, fgDesk);
    ASSERT_TRUE(noLine.empty()) << noLine;
    ASSERT_TRUE(fge2e::ReturnToOwnCores(fgfs.pid())) << "fgfs keeps a thread on its own core";
    std::ofstream(folder.path / "SimConnect.cfg")
        << "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=" << sim.port() << "\n";
    vrektest::ChildProcess trainer({Env("VREK_BUILD_DIR") + "/app/Vrek1"},
                                   {"DISPLAY=" + trainerDesk.display(), "QT_QPA_PLATFORM=xcb"},
                                   folder.path.string());
    ASSERT_TRUE(sim.WaitFor(IsEvent("call", {{"op", "RequestDataOnSimObject"}}), 60s));

    // The airport box (at 277, 50 in the window); PHNL's first runway end is 08L and the 4 NM
    // pattern the trainer's first.
    ASSERT_TRUE(trainerDesk.ClickAndType("Tervane V1.6", 277, 50, "PHNL"));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(trainerDesk.Press("Tervane V1.6", "alt+a alt+s"));
    ASSERT_TRUE(trainerDesk.Press("Tervane CHECKLIST", "Escape"));
    // fgfs puts a placement written in its first seconds back where it started.
    for (int i = 0; i < 120 && std::atof(GetProperty("/sim/time/elapsed-sec").c_str()) < 60.0;
         ++i) {
        std::this_thread::sleep_for(1s);
    }
    ASSERT_TRUE(fge2e::ReturnToOwnCores(fgfs.pid())) << "fgfs keeps a thread on its own core";
    ASSERT_TRUE(fgDesk.Press("FlightGear", "ctrl+shift+a"));
    ASSERT_TRUE(sim.WaitFor(IsEvent("input", {{"source", "flightgear"}}), 30s))
        << "the key in fgfs's window raised no input event";
    auto placed = sim.WaitFor(IsEvent("flightgear_placed", {{"nav1_mhz", "111.70"}}), 30s);
    ASSERT_TRUE(placed) << SaidSoFar(sim);
    ASSERT_EQ(placed->value("table", ""), "c172p") << placed->dump();
    // Hands off for 20 s of fgfs's flight-model clock, then the pilot program takes over.
    const double placedAt = std::atof(GetProperty("/fdm/jsbsim/simulation/sim-time-sec").c_str());
    for (int i = 0;
         i < 600 &&
         std::atof(GetProperty("/fdm/jsbsim/simulation/sim-time-sec").c_str()) < placedAt + 21.0;
         ++i) {
        std::this_thread::sleep_for(100ms);
    }
    // CI flies smooth; another style is flown to measure it beside FlightGear's record.
    const std::string style = Env("VREK_FG_PILOT").empty() ? "smooth" : Env("VREK_FG_PILOT");
    ASSERT_TRUE(sim.Send({{"cmd", "pilot"}, {"style", style}}));
    ASSERT_TRUE(sim.WaitFor(IsEvent("pilot", {{"phase", "approach"}}), 30s)) << SaidSoFar(sim);

    auto text = sim.WaitFor(IsEvent("call", {{"op", "Text"}}), 900s);
    ASSERT_TRUE(text) << "no landing report\n" << SaidSoFar(sim);
    std::this_thread::sleep_for(2s); // the report file is written beside the text
    const std::string line = (*text)["text"];
    EXPECT_EQ(GetProperty("/vrek/text"), line) << "the text shown in FlightGear";
    double variation = std::atof(GetProperty("/environment/magnetic-variation-deg").c_str());
    // fgfs stopping its flight model is vrek-sim's pause; in the flare it lengthens the trainer's
    // Flare Distance, so the pauses are shown beside the figures.
    for (const json& e : sim.Events()) {
        const std::string name = e.is_object() ? e.value("event", "") : "";
        if (name == "paused" || name == "unpaused") {
            std::printf("  vrek-sim %s\n", e.dump().c_str());
        }
    }
    SayHandsOff(folder.path, *placed);
    CheckAgainstTruth(folder.path, trace, variation, line);
    // The record is written once the roll has stopped, a few seconds after the report.
    CheckRecordAgainstTruth(folder.path, trace);
    // Stopped, the pilot program writes no more: fgfs's own keys move its controls again.
    EXPECT_TRUE(
        sim.WaitFor(IsEvent("pilot_hands_back", {{"reason", "the aircraft has stopped"}}), 60s))
        << SaidSoFar(sim);
    const double throttle = std::atof(GetProperty("/controls/engines/engine/throttle").c_str());
    EXPECT_TRUE(fgDesk.Press("FlightGear", "Page_Up Page_Up Page_Up"));
    std::this_thread::sleep_for(2s);
    EXPECT_GT(std::atof(GetProperty("/controls/engines/engine/throttle").c_str()), throttle + 0.005)
        << "Page Up in fgfs's window moved no throttle";
    trainer.Signal(SIGTERM);
    EXPECT_TRUE(trainer.WaitExit(10s));
    EXPECT_EQ(sim.Quit(10s), 0);
}
