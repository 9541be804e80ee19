// The runway file as vrek-sim reads it: what is not a regular file is refused at once, each
// runway end is paired with its opposite as a comparison of every end with every other would
// pair it, and a load can be given up part way.
#include "simulator/UnitFactors.h"
#include "simulator/world/RunwayPairing.h"
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/support/FileTraps.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace simulator::flight::testing {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder()
        : path_(fs::temp_directory_path() /
                ("vrek-scenery-" + std::to_string(::getpid()) + "-" + std::to_string(next_++))) {
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    static inline int next_ = 0;
    fs::path path_;
};

class NotARunwayFile : public ::testing::TestWithParam<vrektest::NotAFileCase> {};

TEST_P(NotARunwayFile, IsRefusedWithoutWaitingOrReading) {
    TempFolder folder;
    std::string path = vrektest::MakeNotAFile(GetParam().kind, folder.path(), "r4.csv");
    vrektest::FifoRelease release(path);
    Scenery s;
    std::string error;
    EXPECT_EQ(s.LoadFile(path, error), LoadResult::Failed);
    EXPECT_FALSE(release.Released()) << "the load waited on the FIFO";
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(s.Thresholds().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARunwayFile, ::testing::ValuesIn(vrektest::kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pairing as first written: every end compared with every other.
double ReferenceLengthM(const Threshold& t, const std::vector<Threshold>& all) {
    double best = 0.0;
    for (const Threshold& u : all) {
        if (&u == &t || u.airport != t.airport) {
            continue;
        }
        LineOffset o = OffsetAlong(t.position, t.trueHeadingDeg, u.position);
        bool facing = std::fabs(Wrap180(u.trueHeadingDeg - t.trueHeadingDeg - 180.0)) < 20.0;
        if (facing && o.alongM > 300.0 && std::fabs(o.crossM) < 150.0 &&
            (best == 0.0 || o.alongM < best)) {
            best = o.alongM;
        }
    }
    return best > 0.0 ? best : 3000.0;
}

struct PairingCase {
    const char* name;
    const char* lines;
    int paired; // ends whose opposite was found
};

const PairingCase kPairingCases[] = {
    {"the fixture", kFixtureRunways, 2},
    {"parallel runways and a short one",
     "RKSI,015L,37.460000,126.440000,20,150.0,0,110.30,0,-8.0\n"
     "RKSI,033R,37.440000,126.455000,20,330.0,0,0,0,-8.0\n"
     "RKSI,015R,37.461000,126.445000,20,150.0,0,110.70,0,-8.0\n"
     "RKSI,033L,37.441000,126.460000,20,330.0,0,0,0,-8.0\n"
     "RKSI,0100,37.450000,126.430000,20,100.0,0,0,0,-8.0\n"
     "RKSI,0280,37.449800,126.432000,20,280.0,0,0,0,-8.0\n",
     2},
    {"headings across north and near the facing limit",
     "NRTH,0001,10.000000,10.000000,0,1.0,0,0,0,0.0\n"
     "NRTH,0181,10.030000,10.000500,0,181.0,0,0,0,0.0\n"
     "NRTH,0359,10.000000,10.001000,0,359.0,0,0,0,0.0\n"
     "NRTH,0199,10.025000,10.001000,0,199.9,0,0,0,0.0\n"
     "NRTH,0200,10.020000,10.001000,0,200.0,0,0,0,0.0\n"
     "NRTH,0160,10.020000,10.000000,0,160.1,0,0,0,0.0\n",
     3},
    {"the same code far apart and a lone end",
     "SAME,0090,10.000000,10.000000,0,90.0,0,0,0,0.0\n"
     "SAME,0270,10.000000,10.040000,0,270.0,0,0,0,0.0\n"
     "SAME,0270,10.000000,10.010000,0,270.0,0,0,0,0.0\n"
     "LONE,0045,20.000000,20.000000,0,45.0,0,0,0,0.0\n"
     "OTHR,0225,10.000000,10.020000,0,225.0,0,0,0,0.0\n",
     3},
    {"numbers that are none",
     "BADN,nan,nan,10.000000,0,nan,0,0,0,0.0\n"
     "BADN,0180,10.000000,10.000000,0,180.0,0,0,0,nan\n"
     "BADN,0360,9.990000,10.000000,0,360.0,0,0,0,0.0\n",
     0},
};

TEST(RunwayPairing, GivesTheLengthsOfComparingEveryEndWithEveryOther) {
    for (const PairingCase& c : kPairingCases) {
        SCOPED_TRACE(c.name);
        Scenery s;
        ASSERT_TRUE(s.LoadText(c.lines));
        ASSERT_FALSE(s.Thresholds().empty());
        int paired = 0;
        for (const Threshold& t : s.Thresholds()) {
            paired += t.lengthM != 3000.0 ? 1 : 0;
            SCOPED_TRACE(t.airport.Text() + " " + std::string(t.Label()));
            double expected = ReferenceLengthM(t, s.Thresholds());
            EXPECT_EQ(std::isnan(t.lengthM), std::isnan(expected));
            if (!std::isnan(expected)) {
                EXPECT_DOUBLE_EQ(t.lengthM, expected);
            }
        }
        EXPECT_EQ(paired, c.paired);
    }
}

bool SameLength(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The airports are shared out among threads: every end gets the length one thread gives it,
// wherever the shares fall among the runs of an airport that lie apart in the file (or when
// there are more threads than runs), and only the calling thread is asked whether to stop.
TEST(RunwayPairing, GivesTheSameLengthsInSeveralThreads) {
    std::string text;
    for (int copy = 0; copy < 7; ++copy) {
        for (const PairingCase& c : kPairingCases) {
            text += c.lines;
        }
    }
    // Forty airports whose two ends lie apart in the file, so that their runs alternate.
    std::string eastEnds;
    std::string westEnds;
    for (int a = 0; a < 40; ++a) {
        const std::string code = "P0" + std::to_string(10 + a);
        const std::string latitude = std::to_string(10.0 + a * 0.1);
        eastEnds += code + ",0090," + latitude + ",20.000000,0,90.0,0,0,0,0.0\n";
        westEnds += code + ",0270," + latitude + ",20.020000,0,270.0,0,0,0,0.0\n";
    }
    text += eastEnds + westEnds;
    Scenery one;
    ASSERT_TRUE(one.LoadText(text));
    const std::vector<EndRun> runs = RunsByAirport(one.Thresholds());
    const std::thread::id caller = std::this_thread::get_id();
    for (const std::size_t threads : {2, 3, 5, 7, 64, 1000}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        std::vector<Threshold> ends = one.Thresholds();
        for (Threshold& t : ends) {
            t.lengthM = -1.0;
        }
        std::atomic<bool> askedElsewhere{false};
        const StopCheck never = [&] {
            askedElsewhere = askedElsewhere || std::this_thread::get_id() != caller;
            return false;
        };
        ASSERT_TRUE(PairRunwayEnds(ends, runs, never, threads));
        EXPECT_FALSE(askedElsewhere);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            EXPECT_TRUE(SameLength(ends[i].lengthM, one.Thresholds()[i].lengthM)) << "end " << i;
        }
        int asked = 0;
        EXPECT_FALSE(PairRunwayEnds(
            ends, runs,
            [&asked] {
                ++asked;
                return true;
            },
            threads));
        EXPECT_EQ(asked, 1);
    }
}

TEST(SceneryLoad, IsGivenUpWhenAskedAndLeavesNoRunways) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "AAAA,0090,10.000000," + std::to_string(10.0 + i * 1e-4) + ",0,90.0,0,0,0,0.0\n";
    }
    int asked = 0;
    Scenery s;
    EXPECT_FALSE(s.LoadText(text, [&asked] { return ++asked > 2; }));
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(s.Thresholds().empty());
    EXPECT_TRUE(s.Airports().empty());
    EXPECT_TRUE(s.LoadText(text, [] { return false; }));
    EXPECT_EQ(s.Thresholds().size(), 20000u);
}

// A large file is read in parts side by side, each beginning where a line does: the scenery is
// what the same text gives read in one piece, whatever falls on the parts' edges (long lines,
// carriage returns, lines that are no runway end, an airport's ends on both sides of an edge).
TEST(SceneryLoad, AFileReadInPartsGivesWhatItsTextGives) {
    std::string text;
    for (int i = 0; text.size() < (std::size_t{13} << 20); ++i) {
        const std::string code = "A" + std::to_string(100 + i / 7 % 900);
        text += code + "," + std::to_string(i % 36 + 1) + "0," +
                std::to_string(10.0 + i % 97 * 0.001) + "," +
                std::to_string(20.0 + i % 89 * 0.002) + "," + std::to_string(i % 3000) + "," +
                std::to_string(i % 360) + ".0,0," + (i % 5 == 0 ? "110.30" : "0") + ",0," +
                std::to_string(-(i % 20)) + (i % 3 == 0 ? "\r\n" : "\n");
        if (i % 1000 == 0) {
            text += code + ",0090," + std::string(1500, '7') + "\nXX\n" + code + ",0090,99,0\n";
        }
    }
    TempFolder folder;
    const std::string path = (folder.path() / "r4.csv").string();
    std::ofstream(path, std::ios::binary) << text;
    Scenery whole;
    ASSERT_TRUE(whole.LoadText(text));
    Scenery parts;
    std::string error;
    ASSERT_EQ(parts.LoadFile(path, error), LoadResult::Loaded) << error;
    ASSERT_EQ(parts.Thresholds().size(), whole.Thresholds().size());
    for (std::size_t i = 0; i < whole.Thresholds().size(); ++i) {
        const Threshold& a = whole.Thresholds()[i];
        const Threshold& b = parts.Thresholds()[i];
        ASSERT_TRUE(a.airport == b.airport && a.Label() == b.Label() &&
                    a.IlsFrequency() == b.IlsFrequency() && a.elevation == b.elevation &&
                    a.position.latitudeDeg == b.position.latitudeDeg &&
                    a.position.longitudeDeg == b.position.longitudeDeg &&
                    a.trueHeadingDeg == b.trueHeadingDeg && a.lengthM == b.lengthM)
            << "runway end " << i;
    }
    ASSERT_EQ(parts.Airports().size(), whole.Airports().size());
    for (std::size_t i = 0; i < whole.Airports().size(); ++i) {
        EXPECT_TRUE(parts.Airports()[i].code == whole.Airports()[i].code &&
                    parts.Airports()[i].elevationFt == whole.Airports()[i].elevationFt)
            << "airport " << i;
    }
}

} // namespace
} // namespace simulator::flight::testing
