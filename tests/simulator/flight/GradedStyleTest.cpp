// Every style flown through a running vrek-sim by a client that behaves as the trainer does,
// the recorded trace graded by vrek-tool, and the grades checked against what the style is for
// and against the touchdown truth the simulator reported.
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/simulator/flight/TrainerFlight.h"
#include "tests/support/BuildTree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace simulator::flight::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Both cells stay text as printed; the checks turn the value into a number where they need one.
struct Row {
    std::string value;
    std::string grade;
};
using Report = std::map<std::string, Row>;

// A blank string has no first character to keep, so it must return before substr, which would
// throw on npos.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The report blocks vrek-tool prints, each row by its label.
std::vector<Report> GradeTrace(const std::filesystem::path& trace) {
    // VREK_BUILD_DIR must be set in the environment. The tool's output goes beside the trace, as
    // trace.csv.out for trace.csv, and is read back from there.
    std::string command = std::string(std::getenv("VREK_BUILD_DIR")) + "/tools/vrek-tool grade " +
                          trace.string() + " > " + trace.string() + ".out";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(trace.string() + ".out");
    std::vector<Report> reports;
    std::string line;
    while (std::getline(in, line)) {
        // This heading opens a new report. Rows printed before the first heading belong to none
        // and are dropped.
        if (line.find("<Landing Report>") != std::string::npos) {
            reports.emplace_back();
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');) {
            cells.push_back(Trim(cell));
        }
        // Only lines of exactly four tab-separated cells are rows: label, value, a third cell that
        // is not used, and grade. A line that ends in a tab yields no cell after it, so a row with
        // an empty grade has three cells and is left out.
        if (!reports.empty() && cells.size() == 4) {
            reports.back()[cells[0]] = {cells[1], cells[3]};
        }
    }
    return reports;
}

// Each array holds a sample's values without its time. The indexes used below are 2 pitch, 3 bank,
// 4 heading, 5 on the ground, 6 airspeed and 7 vertical speed.
struct TraceFlight {
    std::vector<std::array<double, 9>> airborne; // flight samples before the first touch
};

TraceFlight ReadTrace(const std::filesystem::path& trace) {
    std::ifstream in(trace);
    TraceFlight t;
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line, so records of other kinds are
        // passed over.
        if (line.rfind("F,", 0) != 0) {
            continue;
        }
        std::array<double, 9> v{};
        std::stringstream split(line.substr(2));
        std::string cell;
        std::getline(split, cell, ','); // time
        for (double& x : v) {
            std::getline(split, cell, ',');
            x = std::atof(cell.c_str());
        }
        // The first sample on the ground ends the reading, so the hops of a bounce never get in
        // and the last array is the sample just before the first touch.
        if (v[5] != 0.0) {
            break;
        }
        t.airborne.push_back(v);
    }
    return t;
}

// The change of one frame in value `index` at the end of the approach.
double OneFrame(const TraceFlight& t, int index) {
    // Taken from the last two airborne samples: vertical speeds of -300 and -280 give 20, which
    // ExpectAgreesWithTruth widens to a tolerance of 21. Fewer than two samples give 0, which also
    // keeps the unsigned n - 2 from wrapping.
    size_t n = t.airborne.size();
    return n < 2 ? 0.0 : std::fabs(t.airborne[n - 1][index] - t.airborne[n - 2][index]);
}

bool IsGood(const std::string& grade) {
    return grade == "Perfect!" || grade == "Great!";
}

// The count in reports also steers the flight: 0 means no landing is expected, and then check is
// never called.
struct GradedCase {
    const char* style;
    const char* metar;
    size_t reports;
    std::function<void(const Report&)> check;
};

// Each check looks only at the rows its style is meant to affect. The bounce has no grade of its
// own to meet, but its report is still compared with the touchdown truth. A label missing from the
// report makes at() throw, which fails the test.
const GradedCase kCases[] = {
    {"smooth", kCrosswindMetar, 1,
     [](const Report& r) {
         EXPECT_TRUE(IsGood(r.at("Vertical Speed").grade)) << r.at("Vertical Speed").value;
         EXPECT_TRUE(IsGood(r.at("Flare Distance").grade)) << r.at("Flare Distance").value;
     }},
    {"firm", kCalmMetar, 1,
     [](const Report& r) { EXPECT_EQ(r.at("Vertical Speed").grade, "FAIL"); }},
    {"float", kCalmMetar, 1,
     [](const Report& r) { EXPECT_EQ(r.at("Flare Distance").grade, "FAIL"); }},
    {"crab", kCrosswindMetar, 1,
     [](const Report& r) { EXPECT_NE(r.at("Heading [Sideslip Angle]").grade, "Perfect!"); }},
    {"offset", kCalmMetar, 1,
     [](const Report& r) { EXPECT_NE(r.at("Centerline Deviation").grade, "Perfect!"); }},
    {"bank", kCalmMetar, 1, [](const Report& r) { EXPECT_NE(r.at("Bank").grade, "Perfect!"); }},
    {"bounce", kCalmMetar, 1, [](const Report&) {}},
    {"goaround", kCalmMetar, 0, [](const Report&) {}},
};

// The graded values agree with the truth: within one frame's change (and the trainer's
// rounding), the flare within 5 %.
void ExpectAgreesWithTruth(const Report& r, const json& first, const json& last,
                           const TraceFlight& trace) {
    // Speed and attitude are compared with the first touchdown, the flare distance with the last
    // one; the two differ only when the aircraft touched more than once. The 0.051 is just over
    // the 0.05 that rounding to one decimal can cost.
    double vs = std::atof(r.at("Vertical Speed").value.c_str());
    EXPECT_NEAR(vs, first["vertical_speed_fpm"].get<double>(), OneFrame(trace, 7) + 1.0);
    double ias = std::atof(r.at("Airspeed").value.c_str());
    EXPECT_NEAR(ias, first["airspeed_kt"].get<double>(), OneFrame(trace, 6) + 1.0);
    double pitch = std::atof(r.at("Pitch").value.c_str());
    EXPECT_NEAR(pitch, first["pitch_deg"].get<double>(), OneFrame(trace, 2) + 0.051);
    double bank = std::atof(r.at("Bank").value.c_str());
    EXPECT_NEAR(bank, first["bank_deg"].get<double>(), OneFrame(trace, 3) + 0.051);
    double heading = std::atof(r.at("Heading [Sideslip Angle]").value.c_str());
    EXPECT_NEAR(heading, first["heading_deg"].get<double>(), OneFrame(trace, 4) + 0.051);
    double flare = std::atof(r.at("Flare Distance").value.c_str());
    double truth = last["flare_distance_ft"].get<double>();
    // The tolerance grows with the distance: a true flare of 1500 ft allows 75 ft either way.
    EXPECT_NEAR(flare, truth, 0.05 * truth);
}

TEST(GradedStyle, TheTrainersGradesAreTheOnesEachStyleIsFor) {
    for (const GradedCase& c : kCases) {
        SCOPED_TRACE(c.style);
        // Every style gets its own folder and its own simulator process, so one style's trace
        // cannot reach the next one's grades. A failed ASSERT ends the whole loop, and the styles
        // after it are not flown.
        RunwayFolder folder;
        std::filesystem::path trace = folder.File("trace.csv");
        vrektest::SimProcess sim({"--runways", folder.File("r4.csv").string(), "--pilot", c.style,
                                  "--rate", "20", "--seed", "3", "--record", trace.string()},
                                 {}, vrektest::SimFlight::Flying);
        ASSERT_TRUE(sim.started());
        folder.PointAt(sim.port());
        StartPosition start = *StartPositionFor(FixtureRecord(0), Pattern4NM);
        // Chooses both whether the flight must end in a stop and how long it may take. At rate 20
        // the 8 s of the go-around cover up to 160 simulated seconds.
        bool landing = c.reports > 0;
        // A landing ends when vrek-sim says the aircraft stopped; its deadline only guards against
        // a hang, since a loaded machine may run the 20-times-fast flight well below that rate.
        ASSERT_EQ(FlyLikeTheTrainer(sim, start, c.metar, landing, landing ? 150s : 8s), true);
        // The trace is graded only after the simulator has quit, when nothing more is written to
        // it.
        ASSERT_EQ(sim.Quit(), 0);

        std::vector<Report> reports = GradeTrace(trace);
        ASSERT_EQ(reports.size(), c.reports);
        if (!landing) {
            EXPECT_FALSE(sim.WaitFor(vrektest::IsEvent("touchdown"), 0ms));
            continue;
        }
        c.check(reports.front());
        auto first = sim.WaitFor(vrektest::IsEvent("touchdown"), 0ms);
        ASSERT_TRUE(first);
        // Starts as the first touchdown, so a landing without a bounce uses one event for both
        // truths. The is_object test must come first, because value() throws on JSON that is not
        // an object.
        json last = *first;
        for (const json& e : sim.Events()) {
            if (e.is_object() && e.value("event", "") == "touchdown") {
                last = e;
            }
        }
        ExpectAgreesWithTruth(reports.front(), *first, last, ReadTrace(trace));
    }
}

// The 12NM Right start of RKSI 15L lies nearer the centre line of 15R; the aircraft still lands
// on 15L and says so, and the trainer grades its deviation from 15L.
TEST(GradedStyle, AStartFromTheSampleFileLandsOnTheRunwayItWasArmedFor) {
    RunwayFolder folder;
    // RunwayFolder has already written the fixture runways as r4.csv, so the copy has to overwrite
    // them.
    std::filesystem::copy_file(vrektest::SourceDir() / "resources" / "r4.csv",
                               folder.File("r4.csv"),
                               std::filesystem::copy_options::overwrite_existing);
    // The test reads the same file as the simulator, to take the start position from the real
    // record of 15L.
    Scenery scenery;
    std::string error;
    ASSERT_EQ(scenery.LoadFile(folder.File("r4.csv").string(), error), LoadResult::Loaded);
    // The airport is compared too, since a runway label alone can occur at many airports.
    auto is15L = [](const Threshold& t) { return t.airport == "RKSI" && t.Label() == "15L"; };
    auto t15L = std::find_if(scenery.Thresholds().begin(), scenery.Thresholds().end(), is15L);
    ASSERT_NE(t15L, scenery.Thresholds().end());

    std::filesystem::path trace = folder.File("trace.csv");
    // No --pilot is given, so this flight uses the simulator's default style.
    vrektest::SimProcess sim({"--runways", folder.File("r4.csv").string(), "--rate", "20", "--seed",
                              "3", "--record", trace.string()},
                             {}, vrektest::SimFlight::Flying);
    ASSERT_TRUE(sim.started());
    folder.PointAt(sim.port());
    StartPosition start = *StartPositionFor(t15L->Record(), Pattern12NMRight);
    ASSERT_TRUE(FlyLikeTheTrainer(sim, start, kCalmMetar, true, 60s));
    ASSERT_EQ(sim.Quit(), 0);

    auto touchdown = sim.WaitFor(vrektest::IsEvent("touchdown"), 0ms);
    ASSERT_TRUE(touchdown);
    EXPECT_EQ((*touchdown)["airport"], "RKSI");
    EXPECT_EQ((*touchdown)["runway"], "15L");
    std::vector<Report> reports = GradeTrace(trace);
    ASSERT_EQ(reports.size(), 1u);
    const Row& deviation = reports.front().at("Centerline Deviation");
    // atoi reads the leading whole number and ignores any text after it; abs accepts a deviation
    // to either side.
    EXPECT_LE(std::abs(std::atoi(deviation.value.c_str())), 3) << deviation.value;
    EXPECT_TRUE(IsGood(deviation.grade)) << deviation.grade;
}

} // namespace
} // namespace simulator::flight::testing
