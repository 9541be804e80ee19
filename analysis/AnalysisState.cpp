/*
 * Holds the armed runway and the record file path behind one mutex and hands out copies, so a
 * landing being written keeps the values it read even if either setting is changed meanwhile.
 */
#include "analysis/AnalysisLink.h"

#include <mutex>

namespace analysis {

namespace {

std::mutex g_stateMutex;
std::optional<AnalysisRunway> g_armedRunway;
std::string g_recordFile = kRecordFileName;

} // namespace

void ArmRunway(const AnalysisRunway& runway) {
    std::lock_guard lock(g_stateMutex);
    g_armedRunway = runway;
}

std::optional<AnalysisRunway> ArmedRunway() {
    std::lock_guard lock(g_stateMutex);
    return g_armedRunway;
}

void SetRecordFile(const std::string& path) {
    std::lock_guard lock(g_stateMutex);
    g_recordFile = path;
}

std::string RecordFile() {
    std::lock_guard lock(g_stateMutex);
    return g_recordFile;
}

std::string RecordFileBeside(const std::string& reportPath) {
#ifdef _WIN32
    const std::size_t slash = reportPath.find_last_of("/\\");
#else
    const std::size_t slash = reportPath.find_last_of('/');
#endif
    // The cut at slash + 1 keeps the separator: "logs/report.txt" gives
    // "logs/LandingRecords.jsonl". A bare file name gives the record name alone, relative to the
    // working directory.
    return slash == std::string::npos ? kRecordFileName
                                      : reportPath.substr(0, slash + 1) + kRecordFileName;
}

void ResetAnalysisForTest() {
    std::lock_guard lock(g_stateMutex);
    g_armedRunway.reset();
    g_recordFile = kRecordFileName;
}

} // namespace analysis
