// The analysis's own connection to the simulator, beside the trainer's and never touching it:
// a thread of its own that opens while the trainer's connection is open and closes when it
// closes, asks for one AnalysisSample every simulator frame, cuts the samples into landings and
// appends each landing's record to the record file. Nothing here waits on the window thread.
#pragma once

#include "analysis/RunwayFrame.h"

#include <optional>
#include <string>

namespace analysis {

// The runway end armed with Set!, which the next landings are measured from. Either thread.
void ArmRunway(const AnalysisRunway& runway);
std::optional<AnalysisRunway> ArmedRunway();

// Where the records go: one line of JSON per landing. Either thread.
void SetRecordFile(const std::string& path);
std::string RecordFile();
// The record file beside a report file: the same folder, kRecordFileName.
inline constexpr const char* kRecordFileName = "LandingRecords.jsonl";
std::string RecordFileBeside(const std::string& reportPath);

// Starts the analysis thread once per run; StopAnalysis ends it and waits for it. The trainer's
// connection is seen through the simulator port's IsConnected.
void StartAnalysis();
void StopAnalysis();

// Returns the armed runway and the record file to their program-start values. Tests only.
void ResetAnalysisForTest();

} // namespace analysis
