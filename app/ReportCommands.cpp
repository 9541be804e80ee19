// The landing report: the report list, the in-simulator line, and the blocks appended to the
// report file.
#include "analysis/AnalysisLink.h"
#include "app/ControlIds.h"
#include "app/MainCommands.h"
#include "landing/LandingReport.h"
#include "platform/simport/SimPort.h"

#include <string>
#include <utility>

namespace {

enum ReportColumn { kItem, kValue, kUnit, kGrade };

constexpr ReportListColumn kColumns[] = {
    {"Item", 180}, {"Value", 100}, {"Unit", 100}, {"Grade", 100}};

} // namespace

void MainCommands::InitReportList() {
    m_window.InitReportList(kColumns, LandingResult::kRows);
    for (int i = 0; i < LandingResult::kRows; ++i) {
        m_window.SetReportCell(i, kItem, kReportRowLabels[i].item);
        m_window.SetReportCell(i, kUnit, kReportRowLabels[i].unit);
    }
}

// The rows as the list shows them now: the latest report, or empty before the first.
LandingResult MainCommands::ReportFromList() const {
    LandingResult shown;
    for (int i = 0; i < LandingResult::kRows; ++i) {
        shown.rows[i].value = m_window.ReportCell(i, kValue);
        shown.rows[i].grade = m_window.ReportCell(i, kGrade);
    }
    return shown;
}

void MainCommands::ShowLandingReport(const LandingResult& result) {
    for (int i = 0; i < LandingResult::kRows; ++i) {
        m_window.SetReportCell(i, kValue, result.rows[i].value);
        m_window.SetReportCell(i, kGrade, result.rows[i].grade);
    }
    platform::simport::CurrentSimPort().ShowText(BuildSimulatorReportText(ReportFromList()), 45.0f);
    if (m_window.IsChecked(IDC_AUTOMATIC_SAVE)) {
        AppendReportFile(m_window.Value(MainValue::ReportPath));
    }
}

bool MainCommands::AppendReportFile(const std::string& path) {
    if (!AppendReportBlock(path, BuildReportFileBlock(ReportFromList()))) {
        TellReportNotWritten(path);
        return false;
    }
    return true;
}

// The box's own event loop goes on handling landings. Each landing whose report cannot be
// written while the box is up is only counted: a box per landing, each inside the one before,
// would pile up until the stack gives out. The count is told once the box has closed.
void MainCommands::TellReportNotWritten(const std::string& path) {
    m_strUnwrittenPath = path;
    if (m_bReportBoxOpen) {
        ++m_nUnwrittenWhileOpen;
        return;
    }
    m_bReportBoxOpen = true;
    m_window.Pilot().ErrorBox("Cannot write report file! [" + path + "]");
    while (m_nUnwrittenWhileOpen > 0) {
        const int count = std::exchange(m_nUnwrittenWhileOpen, 0);
        m_window.Pilot().ErrorBox("Cannot write report file! [" + m_strUnwrittenPath + "]\n\n" +
                                  std::to_string(count) +
                                  (count == 1 ? " more landing report" : " more landing reports") +
                                  " could not be written while the previous message was open.");
    }
    m_bReportBoxOpen = false;
}

void MainCommands::OnSaveReport() {
    FileDialogOptions options;
    options.defaultExtension = "txt";
    options.initialName = m_window.Value(MainValue::ReportPath);
    const auto chosen = m_window.Pilot().SaveFile(options);
    if (!chosen) {
        return;
    }
    // A file that cannot be written does not become the report file: the automatic saves go
    // on to the one they wrote to before.
    if (AppendReportFile(*chosen)) {
        m_window.SetValue(MainValue::ReportPath, *chosen);
        analysis::SetRecordFile(analysis::RecordFileBeside(*chosen));
    }
}
