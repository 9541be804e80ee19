// The window half of the landing report: the report list, the in-simulator line, and the
// blocks appended to the report file.
#include "analysis/AnalysisLink.h"
#include "app/Vrek1Dlg.h"
#include "landing/LandingReport.h"
#include "platform/simport/SimPort.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <string>
#include <utility>

namespace {

enum ReportColumn { kItem, kValue, kUnit, kGrade };

constexpr int kColumnWidths[] = {180, 100, 100, 100};

} // namespace

void CVrek1Dlg::InitReportList() {
    m_listReport->setColumnCount(4);
    m_listReport->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value"),
                                   QStringLiteral("Unit"), QStringLiteral("Grade")});
    for (int column = kItem; column <= kGrade; ++column) {
        m_listReport->setColumnWidth(column, kColumnWidths[column]);
    }
    m_listReport->clear();
    for (const ReportRowLabel& row : kReportRowLabels) {
        auto* item = new QTreeWidgetItem(m_listReport);
        item->setText(kItem, QString::fromLatin1(row.item));
        item->setText(kUnit, QString::fromLatin1(row.unit));
    }
}

// The rows as the list shows them now: the latest report, or empty before the first.
LandingResult CVrek1Dlg::ReportFromList() const {
    LandingResult shown;
    for (int i = 0; i < LandingResult::kRows && i < m_listReport->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_listReport->topLevelItem(i);
        shown.rows[i].value = item->text(kValue).toLocal8Bit().toStdString();
        shown.rows[i].grade = item->text(kGrade).toLocal8Bit().toStdString();
    }
    return shown;
}

void CVrek1Dlg::ShowLandingReport(const LandingResult& result) {
    for (int i = 0; i < LandingResult::kRows; ++i) {
        QTreeWidgetItem* item = m_listReport->topLevelItem(i);
        item->setText(kValue, QString::fromLocal8Bit(result.rows[i].value));
        item->setText(kGrade, QString::fromLocal8Bit(result.rows[i].grade));
    }
    platform::simport::CurrentSimPort().ShowText(BuildSimulatorReportText(ReportFromList()), 45.0f);
    if (m_checkAutomaticSave->isChecked()) {
        AppendReportFile(m_strReportPath);
    }
}

bool CVrek1Dlg::AppendReportFile(const QString& path) {
    const std::string narrow = path.toLocal8Bit().toStdString();
    if (!AppendReportBlock(narrow, BuildReportFileBlock(ReportFromList()))) {
        TellReportNotWritten(narrow);
        return false;
    }
    return true;
}

// The box's own event loop goes on handling landings. Each landing whose report cannot be
// written while the box is up is only counted: a box per landing, each inside the one before,
// would pile up until the stack gives out. The count is told once the box has closed.
void CVrek1Dlg::TellReportNotWritten(const std::string& path) {
    m_strUnwrittenPath = path;
    if (m_bReportBoxOpen) {
        ++m_nUnwrittenWhileOpen;
        return;
    }
    m_bReportBoxOpen = true;
    m_prompts->ErrorBox("Cannot write report file! [" + path + "]");
    while (m_nUnwrittenWhileOpen > 0) {
        const int count = std::exchange(m_nUnwrittenWhileOpen, 0);
        m_prompts->ErrorBox("Cannot write report file! [" + m_strUnwrittenPath + "]\n\n" +
                            std::to_string(count) +
                            (count == 1 ? " more landing report" : " more landing reports") +
                            " could not be written while the previous message was open.");
    }
    m_bReportBoxOpen = false;
}

void CVrek1Dlg::OnSaveReport() {
    FileDialogOptions options;
    options.defaultExtension = "txt";
    options.initialName = m_strReportPath.toLocal8Bit().toStdString();
    const auto chosen = m_prompts->SaveFile(options);
    if (!chosen) {
        return;
    }
    // A file that cannot be written does not become the report file: the automatic saves go
    // on to the one they wrote to before.
    const QString path = QString::fromLocal8Bit(*chosen);
    if (AppendReportFile(path)) {
        m_strReportPath = path;
        analysis::SetRecordFile(analysis::RecordFileBeside(*chosen));
    }
}
