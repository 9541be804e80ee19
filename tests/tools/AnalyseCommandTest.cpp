// vrek-tool analyse, run as a program on record files: the same measures from the samples, and
// clear refusals of what is not a record file.
#include "analysis/Measures.h"
#include "analysis/RecordJson.h"
#include "tests/analysis/SyntheticFlight.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/ToolRun.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace analysis;

// Placed at 1500 ft, down at 15 ft/s to a touchdown with a bounce, then a roll to a stop.
LandingRecord Landed(double rightFt) {
    analysis::testing::FlightShape shape;
    shape.startAlongFt = -20000.0;
    shape.rightFt = rightFt;
    shape.seconds = 150.0;
    shape.heightFt = [](double t) {
        const double x = t - 100.5;
        return t < 100.0 ? 1500.0 - 15.0 * t : (x > 0.0 && x < 1.0 ? 12.0 * x * (1.0 - x) : 0.0);
    };
    std::vector<AnalysisSample> samples = analysis::testing::Fly(shape);
    const std::size_t contact = analysis::testing::FirstContact(samples);
    for (std::size_t i = contact; i < samples.size(); ++i) {
        const double rolled = samples[i].timeS - samples[contact].timeS;
        samples[i].airspeedKt = std::max(120.0 - 3.0 * rolled, 0.0);
        samples[i].groundSpeedKt = samples[i].airspeedKt;
    }
    while (samples.back().groundSpeedKt < 1.0 && samples[samples.size() - 2].groundSpeedKt < 1.0) {
        samples.pop_back(); // the record ends at the first sample below 1 kt
    }
    LandingRecord r;
    r.runway = analysis::testing::EastRunway();
    r.samples = samples;
    r.contactIndex = contact;
    r.measures = MeasureLanding(samples, contact, r.runway);
    return r;
}

TEST(AnalyseCommand, RecomputesEveryLandingOfARecordFile) {
    vrektest::TempFolder folder;
    LandingRecord first = Landed(0.0);
    LandingRecord second = Landed(-12.0);
    second.runway.reset(); // no runway armed: the runway figures stay null
    second.measures = MeasureLanding(second.samples, second.contactIndex, std::nullopt);
    const std::string file = folder.Write("LandingRecords.jsonl", RecordToJson(first) + "\n\n" +
                                                                      RecordToJson(second) + "\n");
    const ToolRun run = RunVrekTool({"analyse", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    for (const LandingRecord* expected : {&first, &second}) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        const std::optional<LandingRecord> got = RecordFromJson(line);
        ASSERT_TRUE(got) << line.substr(0, 200);
        EXPECT_TRUE(got->measures == expected->measures);
        EXPECT_EQ(got->runway, expected->runway);
        EXPECT_EQ(got->contactIndex, expected->contactIndex);
        EXPECT_TRUE(got->samples.empty());
    }
    EXPECT_EQ(first.measures.bounces.size(), 1u);
    std::string more;
    EXPECT_FALSE(std::getline(lines, more));
}

TEST(AnalyseCommand, RefusesWhatItCannotRead) {
    vrektest::TempFolder folder;
    const std::string good = RecordToJson(Landed(0.0));
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"analyse"}, 2, "usage: vrek-tool analyse RECORDS"},
        {{"analyse", "a", "b"}, 2, "usage: vrek-tool analyse RECORDS"},
        {{"analyse", folder.File("missing.jsonl").string()}, 1, "cannot read"},
        {{"analyse", folder.Path().string()}, 1, "cannot read"},
        {{"analyse", folder.Write("bad.jsonl", good + "\n{\"version\":1}\n")},
         2,
         "bad.jsonl:2: not a landing record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ToolRun run = RunVrekTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

} // namespace
