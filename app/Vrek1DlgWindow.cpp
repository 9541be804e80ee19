// What the commands ask of the Qt main window: its values as 8-bit text, the runway list, the
// pattern buttons, the report list, the pilot's boxes and the posted notice.
#include "app/AboutDlg.h"
#include "app/DialogTemplate.h"
#include "app/NarrowText.h"
#include "app/NotifyEvent.h"
#include "app/Vrek1Dlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

// The METAR and the airport are the runway and weather files' text; the status is the link's
// and the report path is Qt's, as its file dialog names files.
std::string CVrek1Dlg::Value(MainValue which) const {
    switch (which) {
    case MainValue::Status:
        return m_strStatus.toLocal8Bit().toStdString();
    case MainValue::Metar:
        return ToNarrow(m_strMetar);
    case MainValue::Airport:
        return ToNarrow(m_strAirport);
    case MainValue::ReportPath:
        return m_strReportPath.toLocal8Bit().toStdString();
    }
    return {};
}

void CVrek1Dlg::SetValue(MainValue which, const std::string& text) {
    switch (which) {
    case MainValue::Status:
        m_strStatus = QString::fromLocal8Bit(text);
        return;
    case MainValue::Metar:
        m_strMetar = FromNarrow(text);
        return;
    case MainValue::Airport:
        m_strAirport = FromNarrow(text);
        return;
    case MainValue::ReportPath:
        m_strReportPath = QString::fromLocal8Bit(text);
        return;
    }
}

void CVrek1Dlg::ShowStatus() {
    m_bExchanging = true;
    if (m_editStatus->text() != m_strStatus) {
        m_editStatus->setText(m_strStatus);
    }
    m_bExchanging = false;
}

void CVrek1Dlg::FillRunways(const std::vector<std::string>& labels) {
    m_comboRunway->clear();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        m_comboRunway->addItem(FromNarrow(labels[i]), static_cast<int>(i));
    }
    if (m_comboRunway->count() > 0) {
        m_comboRunway->setCurrentIndex(0);
    }
}

int CVrek1Dlg::SelectedRunway() const {
    const int entry = m_comboRunway->currentIndex();
    if (entry < 0 || m_comboRunway->itemText(entry) != m_comboRunway->currentText()) {
        return -1;
    }
    return m_comboRunway->itemData(entry).toInt();
}

bool CVrek1Dlg::IsChecked(int id) const {
    return FindControl<QAbstractButton>(*this, id)->isChecked();
}

void CVrek1Dlg::Check(int id) {
    FindControl<QAbstractButton>(*this, id)->setChecked(true);
}

void CVrek1Dlg::InitReportList(std::span<const ReportListColumn> columns, int rows) {
    QStringList titles;
    for (const ReportListColumn& column : columns) {
        titles << QString::fromLatin1(column.title);
    }
    m_listReport->setColumnCount(static_cast<int>(columns.size()));
    m_listReport->setHeaderLabels(titles);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        m_listReport->setColumnWidth(static_cast<int>(i), columns[i].width);
    }
    m_listReport->clear();
    for (int i = 0; i < rows; ++i) {
        new QTreeWidgetItem(m_listReport);
    }
}

std::string CVrek1Dlg::ReportCell(int row, int column) const {
    const QTreeWidgetItem* item = m_listReport->topLevelItem(row);
    return item != nullptr ? item->text(column).toLocal8Bit().toStdString() : std::string();
}

void CVrek1Dlg::SetReportCell(int row, int column, const std::string& text) {
    m_listReport->topLevelItem(row)->setText(column, QString::fromLocal8Bit(text));
}

Prompts& CVrek1Dlg::Pilot() {
    return *m_prompts;
}

void CVrek1Dlg::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CVrek1Dlg::PostNotice(int notice, const LandingResult& result) {
    PostNotify(this, notice, result);
}
