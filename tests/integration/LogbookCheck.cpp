#include "tests/integration/LogbookCheck.h"

#include "analysis/RecordJson.h"
#include "landing/LandingReport.h"
#include "logbook/Logbook.h"
#include "tests/support/BuildTree.h"
#include "tests/support/ChildProcess.h"

#include <fstream>
#include <gtest/gtest.h>

namespace vrektest {

using namespace std::chrono_literals;

void CheckLogbook(const std::filesystem::path& folder,
                  const std::map<std::string, std::pair<std::string, std::string>>& rows,
                  const std::string& pattern) {
    const std::string path = (folder / "logbook.sqlite").string();
    std::string error;
    std::optional<logbook::Logbook> book = logbook::Logbook::Open(path, error, false);
    ASSERT_TRUE(book) << error;
    const auto list = book->List(error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->size(), 1u);
    const auto landing = book->Find(list->front().id, error);
    ASSERT_TRUE(landing) << error;
    EXPECT_FALSE(landing->simulator.empty());
    EXPECT_EQ(landing->pattern, pattern);
    ASSERT_EQ(landing->rows.size(), kReportRowLabels.size());
    for (std::size_t i = 0; i < kReportRowLabels.size(); ++i) {
        const auto row = rows.find(kReportRowLabels[i].item);
        ASSERT_NE(row, rows.end()) << kReportRowLabels[i].item;
        EXPECT_EQ(landing->rows[i].value, row->second.first) << kReportRowLabels[i].item;
        EXPECT_EQ(landing->rows[i].grade, row->second.second) << kReportRowLabels[i].item;
    }
    std::ifstream records(folder / "LandingRecords.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(records, line));
    EXPECT_EQ(analysis::RecordFromJson(line), landing->record);
    ASSERT_TRUE(landing->record.runway);
    EXPECT_EQ(landing->runway, landing->record.runway->label);

    ChildProcess tool({(BuildDir() / "tools" / "vrek-tool").string(), "logbook", "list", path});
    EXPECT_EQ(tool.WaitExit(30s), 0);
    tool.WaitForOutputEnd(10s);
    ASSERT_EQ(tool.Lines().size(), 1u);
    EXPECT_EQ(tool.Lines()[0].substr(0, 2), "1\t");
}

} // namespace vrektest
