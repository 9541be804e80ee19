// The debrief's second tab: every landing of the logbook in a sortable table with filters by
// airport, runway, pattern and simulator, the trends of the landings shown, and their export.
#pragma once

#include "app/debrief/HistoryModel.h"

#include <QWidget>
#include <array>
#include <string>

class CDebriefChartView;
class QComboBox;
class QLayout;
class QTableView;

class CHistoryTab : public QWidget {
    Q_OBJECT
public:
    explicit CHistoryTab(QWidget* parent = nullptr);

    void SetLandings(std::vector<logbook::LandingSummary> landings);
    // The filter the column's box sets; an empty text shows every landing.
    void SetFilter(debrief::FilterColumn column, const std::string& text);

    // The selected landings, or every landing shown when none is selected, in the table's order,
    // as vrek-tool's csv writes them. False, with the reason, when the file was not written.
    bool ExportCsv(const QString& path, QString& error) const;

    QTableView* Table() const { return m_table; }

signals:
    void LandingChosen(qint64 id);

private:
    QLayout* MakeFilterRow();
    QTableView* MakeTable();
    void FillFilterBoxes();
    void OnFilterBox(debrief::FilterColumn column, int index);
    void DrawTrends();
    void OnExport();

    CHistoryModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    std::array<QComboBox*, debrief::kFilterColumns> m_boxes{};
    std::array<CDebriefChartView*, 3> m_trends{};
};
