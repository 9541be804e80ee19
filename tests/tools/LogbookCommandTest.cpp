// vrek-tool logbook run as the program it is, on a logbook written through the logbook's own
// layer: the list and the CSV name every landing, show gives one landing's rows and measures,
// and what cannot be read is refused with its message, no logbook made where there was none.
#include "analysis/RecordJson.h"
#include "logbook/Logbook.h"
#include "tests/logbook/KnownLanding.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/ToolRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using logbook::LogbookLanding;
using logbook::testing::KnownLanding;

class LogbookCommand : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        std::optional<logbook::Logbook> book = logbook::Logbook::Open(path_, error);
        ASSERT_TRUE(book) << error;
        first_ = KnownLanding(1);
        second_ = KnownLanding(2);
        second_.airport = "EG,LL \"Heathrow\"";
        second_.record.runway.reset();
        second_.record.measures.touchdown.pastThresholdFt.reset();
        for (LogbookLanding* landing : {&first_, &second_}) {
            ASSERT_TRUE(book->Add(*landing, error)) << error;
        }
    }

    vrektest::TempFolder folder_;
    std::string path_ = folder_.File("logbook.sqlite").string();
    LogbookLanding first_;
    LogbookLanding second_;
};

std::string OneDecimal(std::optional<double> value) {
    char text[32] = "";
    if (value) {
        std::snprintf(text, sizeof(text), "%.1f", *value);
    }
    return text;
}

TEST_F(LogbookCommand, ListAndCsvNameEveryLanding) {
    const ToolRun list = RunVrekTool({"logbook", "list", path_});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    const analysis::LandingMeasures& m = first_.record.measures;
    const std::string firstLine =
        "1\t2027-01-02 00:10:01\tvrek-sim\tKSEA\t16L\t8 NM\t" + OneDecimal(m.fittedRateFpm) + "\t" +
        OneDecimal(m.touchdown.pastThresholdFt) + "\t" + OneDecimal(m.touchdown.rightOfCentreFt) +
        "\t" + OneDecimal(m.peakG) + "\t0\n";
    EXPECT_EQ(list.out.substr(0, firstLine.size()), firstLine);
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2);

    const ToolRun csv = RunVrekTool({"logbook", "csv", path_});
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    // The airport with a comma and quotes stays one field; the missing figure is empty.
    const std::string secondLine =
        "\n2,2027-01-02 00:10:02,vrek-sim,\"EG,LL \"\"Heathrow\"\"\",16L,8 NM," +
        OneDecimal(second_.record.measures.fittedRateFpm) + ",,";
    EXPECT_NE(csv.out.find(secondLine), std::string::npos) << csv.out;
    EXPECT_EQ(csv.out.substr(0, 3), "id,");
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 3);
}

TEST_F(LogbookCommand, ShowGivesTheRowsAndTheMeasuresOfOneLanding) {
    const ToolRun show = RunVrekTool({"logbook", "show", "1", path_});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("airport: KSEA\nrunway: 16L\npattern: 8 NM\n"), std::string::npos);
    EXPECT_NE(show.out.find("Vertical Speed : value 2 feet/min (Fair)\n"), std::string::npos)
        << show.out;
    LogbookLanding withoutSamples = first_;
    withoutSamples.record.samples.clear();
    EXPECT_NE(show.out.find("samples: " + std::to_string(first_.record.samples.size()) +
                            "\nmeasures: " + analysis::RecordToJson(withoutSamples.record) + "\n"),
              std::string::npos)
        << show.out;
}

TEST_F(LogbookCommand, RefusesWhatItCannotRead) {
    const std::string missing = folder_.File("none.sqlite").string();
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {{"logbook"}, 2, "usage: vrek-tool logbook list [LOGBOOK]\n"},
        {{"logbook", "drop", path_}, 2, "usage: vrek-tool logbook list [LOGBOOK]\n"},
        {{"logbook", "list", path_, "more"}, 2, "usage: vrek-tool logbook list [LOGBOOK]\n"},
        {{"logbook", "show", "x1", path_}, 2, "vrek-tool: not a landing number: x1\n"},
        {{"logbook", "show", "9", path_}, 1, "vrek-tool: no landing 9\n"},
        {{"logbook", "list", missing},
         1,
         "vrek-tool: cannot open the logbook " + missing + ": unable to open database file\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunVrekTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.back();
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.arguments.back();
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

} // namespace
