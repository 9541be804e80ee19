// vrek-tool runways and start, run as the separate program they are.
#include "approach/Approach.h"
#include "tests/support/FileTraps.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/ToolRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

// Runway 0 has an ILS with a leading blank and a label with a blank after it; runway 2 lies
// 2000 ft below sea level. The last line has no line feed.
constexpr const char* kRunwayLines[] = {
    "RKSI,0151 ,37.46,126.44,23,150.2,12467, 110.9,197,-7.5",
    "RKSI,0332,37.47,126.45,23,330,12467,0,197,0",
    "RKSI,0090,37.48,126.46,-2000,90,0,,0,0",
};

class RunwayToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string contents = "RKSS,0140,37.55,126.79,58,143,11000,0,0,0\n";
        for (const char* line : kRunwayLines) {
            contents += line;
            contents += line == kRunwayLines[2] ? "" : "\n";
        }
        file = folder.Write("runways.csv", contents);
    }

    vrektest::TempFolder folder;
    std::string file;
};

TEST_F(RunwayToolTest, RunwaysPrintsTheTableInFileOrder) {
    const ToolRun run = RunVrekTool({"runways", file, "rksi"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "0\t15L\t37.460000000000001\t126.44\t23\t150.19999999999999\t12467\t "
                       "110.9\t197\t-7.5\n"
                       "1\t33R\t37.469999999999999\t126.45\t23\t330\t12467\t0\t197\t0\n"
                       "2\t09\t37.479999999999997\t126.45999999999999\t-2000\t90\t0\t\t0\t0\n");
}

TEST_F(RunwayToolTest, RunwaysPrintsASignWithoutANumberAsZero) {
    const std::string signs = folder.Write("signs.csv", "RKSI,0151,-, -.,-,-x,0,0,0,+\n");
    const ToolRun run = RunVrekTool({"runways", signs, "RKSI"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "0\t15L\t0\t0\t0\t0\t0\t0\t0\t0\n");
}

TEST_F(RunwayToolTest, StartPrintsTheRecordSetWouldArm) {
    const struct {
        const char* index;
        const char* pattern;
        ApproachPattern expected;
    } cases[] = {{"0", "4NM", Pattern4NM},
                 {"0", "8NM", Pattern8NM},
                 {"1", "12NM", Pattern12NM},
                 {"1", "12NM Left", Pattern12NMLeft},
                 {"0", "12NM Right", Pattern12NMRight},
                 {"2", "8NM", Pattern8NM}};
    for (const auto& c : cases) {
        const ToolRun run = RunVrekTool({"start", file, "RKSI", c.index, c.pattern});
        EXPECT_EQ(run.exitCode, 0) << c.pattern;
        EXPECT_EQ(run.err, "");
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.back(), '\n');
        const std::vector<std::string> f = Fields(run.out.substr(0, run.out.size() - 1));
        ASSERT_EQ(f.size(), 8u) << run.out;
        std::string line = kRunwayLines[std::atoi(c.index)];
        const std::optional<StartPosition> expected =
            StartPositionFor(ParseRunwayLine(line.data()), c.expected);
        ASSERT_TRUE(expected);
        // %.17g brings every double back exactly.
        EXPECT_EQ(std::strtod(f[0].c_str(), nullptr), expected->Latitude) << c.pattern;
        EXPECT_EQ(std::strtod(f[1].c_str(), nullptr), expected->Longitude) << c.pattern;
        EXPECT_EQ(std::strtod(f[2].c_str(), nullptr), expected->Altitude) << c.pattern;
        EXPECT_EQ(f[3], "2");
        EXPECT_EQ(f[4], "0");
        EXPECT_EQ(std::strtod(f[5].c_str(), nullptr), expected->Heading) << c.pattern;
        EXPECT_EQ(f[6], "0");
        EXPECT_EQ(f[7], std::to_string(expected->Airspeed));
    }
}

TEST_F(RunwayToolTest, StartOfASimpleRunway) {
    const std::string simple = folder.Write("simple.csv", "EGLL,0270,0,0,100,270,0,0,0,0\n");
    const ToolRun run = RunVrekTool({"start", simple, "EGLL", "0", "4NM"});
    EXPECT_EQ(run.exitCode, 0);
    // 4 miles east along the equator: cos(90 x 0.01745329) leaves a trace in the latitude.
    const std::vector<std::string> f = Fields(run.out);
    ASSERT_EQ(f.size(), 8u) << run.out;
    EXPECT_NEAR(std::strtod(f[0].c_str(), nullptr), 1.5119659780e-08, 1e-18);
    EXPECT_NEAR(std::strtod(f[1].c_str(), nullptr), 0.0666666666666649, 1e-16);
    EXPECT_EQ(f[2], "1370");
    EXPECT_EQ(f[5], "270");
    EXPECT_EQ(f[7], "150\n");
}

TEST_F(RunwayToolTest, FailuresGoToStandardErrorWithTheirExitCodes) {
    const std::string missing = (folder.Path() / "r4.csv").string();
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string err; // empty: any message
    } cases[] = {
        {{"runways", file, "RKPC"}, 1, "Cannot find airport!\n"},
        {{"runways", missing, "RKSI"}, 2, "Cannot open data file! [" + missing + "]\n"},
        {{"runways", file, "RKS"}, 2, ""},
        {{"runways", file, "RKSIX"}, 2, ""},
        {{"runways", file}, 2, ""},
        {{"start", file, "RKPC", "0", "4NM"}, 1, "Cannot find airport!\n"},
        {{"start", missing, "RKSI", "0", "4NM"}, 2, "Cannot open data file! [" + missing + "]\n"},
        {{"start", file, "RKSI", "3", "4NM"}, 1, "Position Set Failed!\n"},
        {{"start", file, "RKSI", "-1", "4NM"}, 1, "Position Set Failed!\n"},
        {{"start", file, "RKSI", "2", "4NM"}, 1, "Position Set Failed!\n"}, // below sea level
        {{"start", file, "RKS", "0", "4NM"}, 2, ""},
        {{"start", file, "RKSI", "first", "4NM"}, 2, ""},
        {{"start", file, "RKSI", "0", "6NM"},
         2,
         "vrek-tool: PATTERN must be one of 4NM, 8NM, 12NM, 12NM Left, 12NM Right, not \"6NM\"\n"},
        {{"start", file, "RKSI", "0", "12nm left"}, 2, ""},
        {{"start", file, "RKSI", "0"}, 2, ""},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunVrekTool(c.args);
        std::string shown;
        for (const std::string& a : c.args) {
            shown += a + " ";
        }
        EXPECT_EQ(run.exitCode, c.exitCode) << shown;
        EXPECT_EQ(run.out, "") << shown;
        if (c.err.empty()) {
            EXPECT_NE(run.err, "") << shown;
        } else {
            EXPECT_EQ(run.err, c.err) << shown;
        }
    }
}

// A FIFO, a folder or an endless device given as FILE is a file that cannot be opened: the tool
// says so and ends at once, as for a missing file.
class RunwaysNotAFile : public ::testing::TestWithParam<vrektest::NotAFileCase> {};

TEST_P(RunwaysNotAFile, IsRefusedAtOnce) {
    vrektest::TempFolder folder;
    const std::string path = vrektest::MakeNotAFile(GetParam().kind, folder.Path(), "r4.csv");
    ToolRun run;
    {
        vrektest::FifoRelease release(path);
        run = RunVrekTool({"runways", path, "RKSI"});
        EXPECT_FALSE(release.Released()) << "the tool waited on the FIFO";
    }
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "Cannot open data file! [" + path + "]\n");
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(RunwayTool, RunwaysNotAFile, ::testing::ValuesIn(vrektest::kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two million runway ends of one airport in a 20 MB file, read under a 128 MiB address space:
// the tool prints the airport's first ends as the trainer keeps them and says that the file
// holds more, instead of running out of memory.
TEST_F(RunwayToolTest, RunwaysOfAHugeAirportStayWithinWhatOneAirportCanHave) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a small address space";
#endif
    std::string contents = "RKSS,0140\n";
    for (int i = 0; i < 2000000; ++i) {
        contents += "RKSI,0150\n";
    }
    const std::string huge = folder.Write("huge.csv", contents);
    const ToolRun run = RunVrekTool({"runways", huge, "RKSI"}, std::size_t{128} << 20);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "vrek-tool: " + huge +
                           " lists more than 256 runway ends for RKSI; only "
                           "the first 256 are read, as the trainer reads them\n");
    std::string expected;
    for (std::size_t i = 0; i < kMaxRunwaysPerAirport; ++i) {
        expected += std::to_string(i) + "\t15\t0\t0\t0\t0\t0\t\t0\t0\n";
    }
    EXPECT_EQ(run.out, expected);
}

} // namespace
