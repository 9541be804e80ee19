// Where the records go: beside the report file, whatever folder it is in.
#include "analysis/AnalysisLink.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

// Checks that the record file's path is the report's folder plus a fixed name, and that the armed
// runway and the record file hold their values once set.
TEST(RecordFile, LiesBesideTheReportFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"LandingReport.txt", "LandingRecords.jsonl"},
        {"reports/May.txt", "reports/LandingRecords.jsonl"},
        {"/home/pilot/logs/", "/home/pilot/logs/LandingRecords.jsonl"},
        {"/r.txt", "/LandingRecords.jsonl"},
    };
    for (const auto& [report, records] : cases) {
        EXPECT_EQ(RecordFileBeside(report), records) << report;
    }
}

// Both settings outlive the calls that make them, so the reset at the start gives known defaults
// and the one at the end keeps them from reaching other tests.
TEST(RecordFile, TheArmedRunwayAndTheFileAreKeptUntilReplaced) {
    ResetAnalysisForTest();
    EXPECT_FALSE(ArmedRunway());
    EXPECT_EQ(RecordFile(), kRecordFileName);
    const AnalysisRunway runway{"PHNL", "08L", 21.3, -157.9, 13.0, 82.0, 12300.0};
    ArmRunway(runway);
    SetRecordFile("reports/LandingRecords.jsonl");
    EXPECT_EQ(ArmedRunway(), runway);
    EXPECT_EQ(RecordFile(), "reports/LandingRecords.jsonl");
    ResetAnalysisForTest();
}

} // namespace
} // namespace analysis
