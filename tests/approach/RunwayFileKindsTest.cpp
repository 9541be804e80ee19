// A FIFO, a folder or an endless device in place of the runway file is a file that cannot be
// opened: the lookup asks for another at once, and never waits or reads for ever.
#include "approach/Approach.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/approach/RunwayLookupPrompts.h"
#include "tests/support/FileTraps.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RunwayFileNotAFile : public ::testing::TestWithParam<vrektest::NotAFileCase> {
protected:
    void SetUp() override {
        ResetRunwayTableForTest();
        ScriptedPrompts prompts;
        const std::string earlier = folder.Write("earlier.csv", "RKSI,0151\nRKSI,0332\n");
        ASSERT_EQ(LoadRunways("RKSI", prompts, earlier), RunwayLookup::Found);
    }
    void TearDown() override { ResetRunwayTableForTest(); }

    std::string MakeIt(const std::string& name) const {
        return vrektest::MakeNotAFile(GetParam().kind, folder.Path(), name);
    }

    vrektest::TempFolder folder;
};

TEST_P(RunwayFileNotAFile, AsTheRunwayFileIsRefusedAndTheTableStays) {
    const std::string path = MakeIt("r4.csv");
    ScriptedPrompts prompts;
    prompts.QueueOpenFile(std::nullopt);
    RunwayLookup result;
    {
        vrektest::FifoRelease release(path);
        result = LoadRunways("RKSS", prompts, path);
        EXPECT_FALSE(release.Released()) << "the lookup waited on the FIFO";
    }
    EXPECT_EQ(result, RunwayLookup::NoDataFile);
    EXPECT_EQ(prompts.Shown(),
              (std::vector<PromptRecord>{Box("Cannot open data file! [" + path + "]"),
                                         DataFileDialog(std::nullopt)}));
    EXPECT_EQ(TableLabels(), (std::vector<std::string>{"15L", "33R"}));
}

TEST_P(RunwayFileNotAFile, AsTheChosenFileIsRefusedAndTheDialogComesAgain) {
    const std::string missing = (folder.Path() / "r4.csv").string();
    const std::string chosen = MakeIt("chosen.csv");
    const std::string good = folder.Write("good.csv", "RKSS,0140\n");
    ScriptedPrompts prompts;
    prompts.QueueOpenFile(chosen);
    prompts.QueueOpenFile(good);
    RunwayLookup result;
    {
        vrektest::FifoRelease release(chosen);
        result = LoadRunways("RKSS", prompts, missing);
        EXPECT_FALSE(release.Released()) << "the lookup waited on the FIFO";
    }
    EXPECT_EQ(result, RunwayLookup::Found);
    const PromptRecord box = Box("Cannot open data file! [" + missing + "]");
    EXPECT_EQ(prompts.Shown(),
              (std::vector<PromptRecord>{box, DataFileDialog(chosen), box, DataFileDialog(good)}));
    EXPECT_EQ(TableLabels(), std::vector<std::string>{"14"});
}

INSTANTIATE_TEST_SUITE_P(RunwayFile, RunwayFileNotAFile,
                         ::testing::ValuesIn(vrektest::kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunwayFileLink, ALinkToARegularFileIsRead) {
    ResetRunwayTableForTest();
    vrektest::TempFolder folder;
    const std::string target = folder.Write("world.csv", "RKSI,0151\n");
    const std::filesystem::path link = folder.Path() / "r4.csv";
    std::filesystem::create_symlink(target, link);
    ScriptedPrompts prompts;
    EXPECT_EQ(LoadRunways("RKSI", prompts, link.string()), RunwayLookup::Found);
    EXPECT_TRUE(prompts.Shown().empty());
    EXPECT_EQ(TableLabels(), std::vector<std::string>{"15L"});
    ResetRunwayTableForTest();
}

} // namespace
