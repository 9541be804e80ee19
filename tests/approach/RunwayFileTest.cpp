#include "approach/Approach.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/approach/RunwayLookupPrompts.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RunwayFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRunwayTableForTest(); }
    void TearDown() override { ResetRunwayTableForTest(); }

    // Fills the table with the runways of RKSI from a file of its own, as an earlier lookup.
    void LookUpEarlierAirport() {
        ScriptedPrompts prompts;
        const std::string path = folder.Write("earlier.csv", "RKSI,0151,1,2,3,4,5,6,7,8\n"
                                                             "RKSI,0332,1,2,3,4,5,6,7,8\n");
        ASSERT_EQ(LoadRunways("RKSI", prompts, path), RunwayLookup::Found);
        ASSERT_EQ(TableLabels(), (std::vector<std::string>{"15L", "33R"}));
    }

    vrektest::TempFolder folder;
};

struct LineCase {
    const char* name;
    std::string contents;
    const char* code;
    std::vector<std::string> labels;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class RunwayLineRulesTest : public RunwayFileTest,
                            public ::testing::WithParamInterface<LineCase> {};

TEST_P(RunwayLineRulesTest, KeepsTheAirportsRunwaysInFileOrder) {
    const LineCase& c = GetParam();
    ScriptedPrompts prompts;
    const std::string path = folder.Write("r4.csv", c.contents);
    const RunwayLookup result = LoadRunways(c.code, prompts, path);
    EXPECT_EQ(TableLabels(), c.labels);
    if (c.labels.empty()) {
        EXPECT_EQ(result, RunwayLookup::NotFound);
        EXPECT_EQ(prompts.Shown(), std::vector<PromptRecord>{Box("Cannot find airport!")});
    } else {
        EXPECT_EQ(result, RunwayLookup::Found);
        EXPECT_TRUE(prompts.Shown().empty());
    }
}

// A line of exactly `length` characters starting with `start` and padded with blanks in its
// ignored eleventh column.
std::string LineOfLength(const std::string& start, std::size_t length) {
    std::string line = start + ",";
    line.resize(length, ' ');
    return line;
}

// `start` followed by blanks up to `length` characters.
std::string Padded(std::string start, std::size_t length) {
    start.resize(length, ' ');
    return start;
}

// Lines of other airports, `bytes` bytes in all, each ended by a line feed.
std::string OtherAirports(std::size_t bytes) {
    std::string lines;
    while (lines.size() < bytes) {
        std::string line =
            LineOfLength("RKSS,0140,1,2", std::min<std::size_t>(99, bytes - lines.size() - 1));
        lines += line.substr(0, bytes - lines.size() - 1) + "\n";
    }
    return lines;
}

using namespace std::string_literals;
constexpr std::size_t kBlock = kRunwayReadBlock;

const LineCase kLineCases[] = {
    {"OnlyTheFirstFourCharactersCount",
     "RKSIX,0151,1,2,3,4,5,6,7,8\nRKSI,0332,1,2,3,4,5,6,7,8\n",
     "RKSI",
     {"15L", "33R"}},
    {"TheCodeIsCaseSensitive", "rksi,0151,1,2\nRKSI,0332,1,2\n", "RKSI", {"33R"}},
    {"OnlyTheFirstGroupOfLines", "RKSI,0151\nRKSS,0140\nRKSI,0332\n", "RKSI", {"15L"}},
    {"AGroupFurtherDown", "RKSS,0140\nRKSI,0151\nRKSI,0332\nRKPC,0070\n", "RKSI", {"15L", "33R"}},
    {"LastLineWithoutLineFeed", "RKSS,0140\nRKSI,0151\nRKSI,0332", "RKSI", {"15L", "33R"}},
    {"ALineShorterThanTheCode", "RKS\nRKSI,0151\n", "RKSI", {"15L"}},
    {"NoLineMatches", "RKSS,0140\nRKPC,0070\n", "RKSI", {}},
    {"EmptyFile", "", "RKSI", {}},
    {"EmptyLabelStillARunway", "RKSI,,1,2\n", "RKSI", {""}},
    // The code, or its first character, inside lines of other airports is no line start.
    {"TheCodeInsideOtherLinesIsPassed",
     OtherAirports(1000) + "XRKS,RKSI,R\nRKSS,RKSI\nRKSI,0151\n",
     "RKSI",
     {"15L"}},
    // The rest of a long line is never a line of its own, whatever it starts with.
    {"RestOfALongLineIsSkipped",
     LineOfLength("RKSS,0140", 1023) + "RKSI,0271,1,2\nRKSI,0090,1,2\n",
     "RKSI",
     {"09"}},
    {"ALongMatchingLineIsKept",
     LineOfLength("RKSI,0151,1,2", 1500) + "\nRKSI,0332,1,2\n",
     "RKSI",
     {"15L", "33R"}},
    {"ALineOfExactly1023CharactersIsWhole",
     LineOfLength("RKSI,0151,1,2", 1023) + "\nRKSI,0332,1,2\n",
     "RKSI",
     {"15L", "33R"}},
    {"ALongLastLineWithoutLineFeed",
     "RKSI,0151,1,2\n" + LineOfLength("RKSI,0332,1,2", 1200),
     "RKSI",
     {"15L", "33R"}},
    // A NUL byte ends the text of its line; the line feed after it still ends the line.
    {"ANulByteEndsTheLinesText", "RKSI,0151\0,junk\nRKSI,0332\0\r\n"s, "RKSI", {"15L", "33R"}},
    {"ANulByteWithinTheCodeDoesNotMatch", "RK\0I,0151\nRKSI,0332\n"s, "RKSI", {"33R"}},
    {"ACarriageReturnInsideALineStays", "RKSI,015\r1\n", "RKSI", {"15\rL"}},
    {"ACarriageReturnEndingTheFileStays", "RKSI,0151\r", "RKSI", {"151X"}},
    // The carriage return is the line's 1023rd character, in its runway column.
    {"ALine1023LongEndingInACarriageReturn",
     Padded("RKSI,0151", 1022) + "\r\nRKSI,0332\n",
     "RKSI",
     {"15L", "33R"}},
    // The file is read in blocks; lines fall across their edges anyhow.
    {"ALineAcrossTheBlockEdge",
     OtherAirports(kBlock - 5) + "RKSI,0151\nRKSI,0332\n",
     "RKSI",
     {"15L", "33R"}},
    // Lines of other airports are passed by their first bytes, also when these are split.
    {"TheCodeAcrossTheBlockEdge", OtherAirports(kBlock - 2) + "RKSI,0151\n", "RKSI", {"15L"}},
    {"AnotherCodeAcrossTheBlockEdge",
     OtherAirports(kBlock - 3) + "RKSS,0140\nRKSI,0151\n",
     "RKSI",
     {"15L"}},
    {"AFileOfExactlyOneBlock", OtherAirports(kBlock - 10) + "RKSI,0151\n", "RKSI", {"15L"}},
    {"AFileOfExactlyOneBlockWithoutALastLineFeed",
     OtherAirports(kBlock - 9) + "RKSI,0151",
     "RKSI",
     {"15L"}},
    {"ACarriageReturnAtTheBlockEnd",
     OtherAirports(kBlock - 10) + "RKSI,0151\r\nRKSI,0332\n",
     "RKSI",
     {"15L", "33R"}},
    {"ALineStartingTheSecondBlock", OtherAirports(kBlock) + "RKSI,0151\n", "RKSI", {"15L"}},
    {"ALongLineAcrossTheBlockEdge",
     OtherAirports(kBlock - 500) + LineOfLength("RKSI,0151,1,2", 1500) + "\nRKSI,0332\n",
     "RKSI",
     {"15L", "33R"}},
    {"TheRestOfALongLineInTheNextBlockIsSkipped",
     OtherAirports(kBlock - 1100) + LineOfLength("RKSS,0140", 1023) + "RKSI,0271\nRKSI,0090\n",
     "RKSI",
     {"09"}},
    {"ALongLineEndingInTheThirdBlock",
     OtherAirports(kBlock - 100) + LineOfLength("RKSS,0140", 2 * kBlock) + "\nRKSI,0090\n",
     "RKSI",
     {"09"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, RunwayLineRulesTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An airport with more runway ends than one airport can have keeps its first ones and shows
// nothing, since the pilot's boxes have no text for it.
TEST_F(RunwayFileTest, AnAirportKeepsAtMostItsFirstRunwayEnds) {
    const struct {
        std::size_t ends;
        RunwayLookup expected;
    } cases[] = {{kMaxRunwaysPerAirport, RunwayLookup::Found},
                 {kMaxRunwaysPerAirport + 1, RunwayLookup::Cut},
                 {200000, RunwayLookup::Cut}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ends);
        std::string contents = "RKSS,0140\n";
        for (std::size_t i = 1; i <= c.ends; ++i) {
            contents += "RKSI," + std::to_string(i) + "0,1,2,3,4,5,6,7,8\n";
        }
        ScriptedPrompts prompts;
        const std::string path = folder.Write("r4.csv", contents);
        EXPECT_EQ(LoadRunways("RKSI", prompts, path), c.expected);
        EXPECT_TRUE(prompts.Shown().empty());
        const std::vector<std::string> labels = TableLabels();
        ASSERT_EQ(labels.size(), kMaxRunwaysPerAirport);
        EXPECT_EQ(labels.front(), "1");
        EXPECT_EQ(labels.back(), std::to_string(kMaxRunwaysPerAirport));
    }
}

TEST_F(RunwayFileTest, ACarriageReturnBeforeTheLineFeedIsNotPartOfTheLine) {
    ScriptedPrompts prompts;
    const std::string path = folder.Write("r4.csv", "RKSI,0151,1,2,3,4,5,110.9\r\n"
                                                    "RKSI,0332,1,2,3,4,5,0\r\n");
    ASSERT_EQ(LoadRunways("RKSI", prompts, path), RunwayLookup::Found);
    ASSERT_EQ(GetRunwayTable().size(), 2u);
    EXPECT_EQ(GetRunwayTable()[0].ilsFrequency, "110.9");
    EXPECT_EQ(GetRunwayTable()[1].ilsFrequency, "0");
}

TEST_F(RunwayFileTest, ALongLineKeepsItsFirst1023Characters) {
    ScriptedPrompts prompts;
    // Column 10 starts at character 1020: its first three digits are within the line.
    std::string line = "RKSI,0151,1,2,3,4,5,6,7,";
    line.resize(1020, '0');
    line += "123456\n";
    const std::string path = folder.Write("r4.csv", line);
    ASSERT_EQ(LoadRunways("RKSI", prompts, path), RunwayLookup::Found);
    ASSERT_EQ(GetRunwayTable().size(), 1u);
    EXPECT_EQ(GetRunwayTable()[0].headingOffset, 123.0);
}

TEST_F(RunwayFileTest, AMissingFileAsksForAnotherAndReadsIt) {
    ScriptedPrompts prompts;
    const std::string missing = (folder.Path() / "r4.csv").string();
    const std::string chosen = folder.Write("chosen.csv", "RKSI,0151\n");
    prompts.QueueOpenFile(chosen);
    EXPECT_EQ(LoadRunways("RKSI", prompts, missing), RunwayLookup::Found);
    EXPECT_EQ(prompts.Shown(),
              (std::vector<PromptRecord>{Box("Cannot open data file! [" + missing + "]"),
                                         DataFileDialog(chosen)}));
    EXPECT_EQ(TableLabels(), std::vector<std::string>{"15L"});
}

TEST_F(RunwayFileTest, AChosenFileThatCannotBeOpenedAsksAgain) {
    ScriptedPrompts prompts;
    const std::string missing = (folder.Path() / "r4.csv").string();
    const std::string alsoMissing = (folder.Path() / "gone.csv").string();
    const std::string chosen = folder.Write("chosen.csv", "RKSI,0151\n");
    prompts.QueueOpenFile(alsoMissing);
    prompts.QueueOpenFile(chosen);
    EXPECT_EQ(LoadRunways("RKSI", prompts, missing), RunwayLookup::Found);
    const PromptRecord box = Box("Cannot open data file! [" + missing + "]");
    EXPECT_EQ(prompts.Shown(), (std::vector<PromptRecord>{box, DataFileDialog(alsoMissing), box,
                                                          DataFileDialog(chosen)}));
    EXPECT_EQ(TableLabels(), std::vector<std::string>{"15L"});
}

TEST_F(RunwayFileTest, CancellingTheDialogLeavesTheTableAsItWas) {
    LookUpEarlierAirport();
    ScriptedPrompts prompts;
    const std::string missing = (folder.Path() / "r4.csv").string();
    prompts.QueueOpenFile(std::nullopt);
    EXPECT_EQ(LoadRunways("RKSS", prompts, missing), RunwayLookup::NoDataFile);
    EXPECT_EQ(prompts.Shown(),
              (std::vector<PromptRecord>{Box("Cannot open data file! [" + missing + "]"),
                                         DataFileDialog(std::nullopt)}));
    EXPECT_EQ(TableLabels(), (std::vector<std::string>{"15L", "33R"}));
}

TEST_F(RunwayFileTest, NoMatchEmptiesAnEarlierTable) {
    LookUpEarlierAirport();
    ScriptedPrompts prompts;
    const std::string path = folder.Write("r4.csv", "RKSS,0140\n");
    EXPECT_EQ(LoadRunways("RKPC", prompts, path), RunwayLookup::NotFound);
    EXPECT_EQ(prompts.Shown(), std::vector<PromptRecord>{Box("Cannot find airport!")});
    EXPECT_TRUE(GetRunwayTable().empty());
}

TEST_F(RunwayFileTest, TheDefaultFileIsTriedInTheWorkingDirectoryOnEveryLookup) {
    const vrektest::WorkingDirectory here(folder.Path());
    ScriptedPrompts prompts;
    const std::string chosen = folder.Write("chosen.csv", "RKSI,0151\nRKSS,0140\n");
    prompts.QueueOpenFile(chosen);
    prompts.QueueOpenFile(chosen);
    EXPECT_EQ(LoadRunways("RKSI", prompts), RunwayLookup::Found);
    EXPECT_EQ(LoadRunways("RKSS", prompts), RunwayLookup::Found);
    const PromptRecord box = Box("Cannot open data file! [r4.csv]");
    EXPECT_EQ(prompts.Shown(), (std::vector<PromptRecord>{box, DataFileDialog(chosen), box,
                                                          DataFileDialog(chosen)}));
    EXPECT_EQ(TableLabels(), std::vector<std::string>{"14"});

    folder.Write("r4.csv", "RKSI,0332\n");
    prompts.ClearShown();
    EXPECT_EQ(LoadRunways("RKSI", prompts), RunwayLookup::Found);
    EXPECT_TRUE(prompts.Shown().empty());
    EXPECT_EQ(TableLabels(), std::vector<std::string>{"33R"});
}

} // namespace
