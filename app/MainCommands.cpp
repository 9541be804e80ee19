#include "app/MainCommands.h"

#include "analysis/AnalysisLink.h"
#include "app/ControlIds.h"
#include "app/LogbookNotice.h"
#include "app/Notices.h"
#include "simlink/SimLink.h"

void MainCommands::OnInitDialog() {
    m_bInitialised = true;
    SetLinkNotifier(this);
    InitReportList();
    m_window.Check(IDC_PATTERN_4NM);
    OnAirportChanged();
    StartLinkThread();
    m_window.SetValue(MainValue::ReportPath, "LandingReport.txt");
    analysis::SetRecordFile(analysis::RecordFileBeside(m_window.Value(MainValue::ReportPath)));
    StartLogbookNotices([this] { m_window.PostNotice(kNoticeLogbook, {}); });
    analysis::StartAnalysis();
}

void MainCommands::OnDestroy() {
    if (m_bDestroyed || !m_bInitialised) {
        return;
    }
    m_bDestroyed = true;
    StopLinkThread();
    analysis::StopAnalysis();
    StopLogbookNotices();
    if (GetLinkNotifier() == this) {
        SetLinkNotifier(nullptr);
    }
}

void MainCommands::OnAbout() {
    m_window.ShowAbout();
}

void MainCommands::OnTest() {
    RequestPositionSample();
}

void MainCommands::OnNotify(int notice, const LandingResult& result) {
    if (notice == kNoticeReport) {
        ShowLandingReport(result);
        return;
    }
    if (notice == kNoticeLogbook) {
        m_window.Pilot().ErrorBox(LogbookFailureText());
        return;
    }
    m_window.SetValue(MainValue::Status, GetStatusText());
    m_window.ShowStatus();
}

void MainCommands::PostStatusNotice() {
    m_window.PostNotice(kNoticeStatus, {});
}

void MainCommands::PostReportNotice(const LandingResult& result) {
    OfferGradingToLogbook(result);
    m_window.PostNotice(kNoticeReport, result);
}
