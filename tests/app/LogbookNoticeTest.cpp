// A logbook that cannot be kept, as the pilot meets it: told once in a box of the main window,
// however many landings fail after it, while every landing still reaches the list and the
// report file.
#include "logbook/LogbookLink.h"
#include "tests/app/TrainerWindowFixture.h"

#include <thread>

namespace {

using apptest::ReadFile;
using apptest::WaitUntil;

std::size_t ReportBlocks(const std::string& path) {
    const std::string report = ReadFile(path);
    std::size_t blocks = 0;
    for (std::size_t at = report.find("10 : 20 : 30"); at != std::string::npos;
         at = report.find("10 : 20 : 30", at + 1)) {
        ++blocks;
    }
    return blocks;
}

class LogbookNotice : public TrainerWindowTest {
protected:
    LogbookNotice() { logbook::ResetLogbookForTest(); }
    ~LogbookNotice() override { logbook::ResetLogbookForTest(); }

    // A landing stored as the analysis thread stores it.
    void StoreFromAnotherThread() {
        std::thread([this] { logbook::StoreLanding({}, unopenable); }).join();
    }

    const std::string unopenable = folder->File("no-such-folder/logbook.sqlite");
};

TEST_F(LogbookNotice, IsToldOnceAndTheReportFileGoesOn) {
    OpenWindow();
    AutomaticSave()->setChecked(true);
    for (int landing = 0; landing < 3; ++landing) {
        PostReport(SampleLanding());
        StoreFromAnotherThread();
    }
    const std::string report = folder->File("LandingReport.txt");
    ASSERT_TRUE(WaitUntil([&] { return ReportBlocks(report) == 3 && !prompts.Shown().empty(); }));
    EXPECT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].kind, PromptRecord::Kind::ErrorBox);
    EXPECT_EQ(prompts.Shown()[0].text,
              "Cannot write logbook! [" + unopenable +
                  "]\n\nunable to open database file\n\n"
                  "Landings are still graded and written to the report file.");
    EXPECT_EQ(ReportBlocks(report), 3u);
}

} // namespace
