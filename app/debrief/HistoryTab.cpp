/*
 * Shows the logbook's landings in a sortable table, narrows them with one combo box per filter
 * column, draws trend charts of those that pass and writes rows to CSV. The model is the shared
 * state: SetLandings fills it, the boxes change its filters, and the table, charts and export read
 * from it. The charts hold copies of their points and do not follow the model, so both SetLandings
 * and SetFilter end in DrawTrends.
 */
#include "app/debrief/HistoryTab.h"

#include "app/debrief/ChartView.h"
#include "app/debrief/SeriesMaking.h"
#include "app/debrief/Trends.h"
#include "logbook/LandingColumns.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <set>

using debrief::FilterColumn;

namespace {

// The column a box filters and the label of its entry 0, which stands for no filter. The label
// also serves as the box's object name.
struct FilterBox {
    FilterColumn column;
    const char* all;
};

// The order must follow the numeric values of FilterColumn: MakeFilterRow puts entry i in
// m_boxes[i], while SetFilter and OnFilterBox find a box by casting the column to an index.
constexpr FilterBox kFilterBoxes[debrief::kFilterColumns] = {
    {FilterColumn::Airport, "All airports"},
    {FilterColumn::Runway, "All runways"},
    {FilterColumn::Pattern, "All patterns"},
    {FilterColumn::Simulator, "All simulators"},
};

// A trend of a few landings shows each as a point; a long one only as its line.
constexpr std::size_t kMostMarkedPoints = 100;

// `points` is a pointer to member that picks which of a group's point lists the chart draws, so
// one loop in DrawTrends serves every chart.
struct TrendChart {
    const char* title;
    const char* unit;
    std::vector<debrief::ChartPoint> debrief::TrendGroup::*points;
    double leastSpan; // of the value axis, so that a steady pilot's few feet do not fill it
};

// Entry i belongs to m_trends[i]. The loops run to m_trends.size(), so this table must have at
// least as many entries as that array.
constexpr TrendChart kTrendCharts[] = {
    {"Touchdown rate", "ft/min", &debrief::TrendGroup::rateFpm, 100.0},
    {"Touchdown point", "ft past the threshold", &debrief::TrendGroup::pastThresholdFt, 500.0},
    {"Centre-line offset", "ft right", &debrief::TrendGroup::rightOfCentreFt, 20.0},
};

} // namespace

// The model comes first because MakeTable hands it to the view. The filter row and the table span
// three grid columns, one for each trend chart beneath them.
CHistoryTab::CHistoryTab(QWidget* parent) : QWidget(parent) {
    m_model = new CHistoryModel(this);
    auto* layout = new QGridLayout(this);
    layout->addLayout(MakeFilterRow(), 0, 0, 1, 3);
    layout->addWidget(MakeTable(), 1, 0, 1, 3);
    for (std::size_t i = 0; i < m_trends.size(); ++i) {
        m_trends[i] = new CDebriefChartView(QString::fromLatin1(kTrendCharts[i].title), this);
        layout->addWidget(m_trends[i], 2, static_cast<int>(i));
    }
}

QLayout* CHistoryTab::MakeFilterRow() {
    auto* row = new QHBoxLayout;
    for (std::size_t i = 0; i < debrief::kFilterColumns; ++i) {
        QComboBox* box = m_boxes[i] = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(kFilterBoxes[i].all));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        row->addWidget(box);
        // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so
        // SetFilter can move the box without calling itself again. The index i is captured by
        // value because the lambda outlives the loop.
        connect(box, &QComboBox::activated, this,
                [this, i](int index) { OnFilterBox(kFilterBoxes[i].column, index); });
    }
    row->addStretch();
    auto* exportButton = new QPushButton(QStringLiteral("Export &CSV..."), this);
    connect(exportButton, &QPushButton::clicked, this, &CHistoryTab::OnExport);
    row->addWidget(exportButton);
    return row;
}

QTableView* CHistoryTab::MakeTable() {
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("history"));
    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    // Turning sorting on already sorts by whatever the header indicates, so this call after it
    // fixes the starting order.
    m_table->sortByColumn(0, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // No proxy stands between view and model, so the clicked row is the model's own and Shown can
    // turn it into a landing.
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        emit LandingChosen(m_model->Shown(index.row()).id);
    });
    return m_table;
}

// The model must hold the new landings before FillFilterBoxes collects their values, and the
// filters must be settled before the trends are drawn from what passes them.
void CHistoryTab::SetLandings(std::vector<logbook::LandingSummary> landings) {
    m_model->SetLandings(std::move(landings));
    FillFilterBoxes();
    m_table->resizeColumnsToContents(); // measured on the first thousand rows, whatever the count
    DrawTrends();
}

void CHistoryTab::SetFilter(FilterColumn column, const std::string& text) {
    const auto c = static_cast<std::size_t>(column);
    const int index = text.empty() ? 0 : m_boxes[c]->findText(QString::fromStdString(text));
    // findText gives -1 for a text without an entry; the max turns that into 0, since -1 would
    // leave the box blank.
    m_boxes[c]->setCurrentIndex(std::max(index, 0));
    m_model->SetFilter(column, text);
    DrawTrends();
}

// Entry 0 carries a label, not a value, so it becomes the empty text that means no filter.
void CHistoryTab::OnFilterBox(FilterColumn column, int index) {
    SetFilter(column,
              index <= 0
                  ? std::string()
                  : m_boxes[static_cast<std::size_t>(column)]->itemText(index).toStdString());
}

// Rebuilds each box from the values found in the model's landings, sorted and without duplicates
// by the set, and keeps the user's choice by its text, since its index may have moved.
void CHistoryTab::FillFilterBoxes() {
    std::array<std::string, debrief::kFilterColumns> filters;
    for (std::size_t i = 0; i < debrief::kFilterColumns; ++i) {
        std::set<std::string> values;
        for (const logbook::LandingSummary& s : m_model->Landings()) {
            values.insert(debrief::FilterText(s, kFilterBoxes[i].column));
        }
        QComboBox* box = m_boxes[i];
        // Read before clear(), which loses the current text. An empty string means the box stood
        // at entry 0.
        const QString kept = box->currentIndex() > 0 ? box->currentText() : QString();
        box->clear();
        box->addItem(QString::fromLatin1(kFilterBoxes[i].all));
        for (const std::string& value : values) {
            box->addItem(QString::fromStdString(value));
        }
        // A choice whose value is gone gives -1, so the box falls back to entry 0 and its filter
        // is emptied with it.
        box->setCurrentIndex(std::max(kept.isEmpty() ? 0 : box->findText(kept), 0));
        filters[i] = box->currentIndex() > 0 ? kept.toStdString() : std::string();
    }
    m_model->SetFilters(filters);
}

void CHistoryTab::DrawTrends() {
    const std::vector<debrief::TrendGroup> groups = debrief::Trends(m_model->Passed());
    for (std::size_t i = 0; i < m_trends.size(); ++i) {
        QChart* chart = m_trends[i]->chart();
        debrief::ClearChart(chart);
        for (const debrief::TrendGroup& group : groups) {
            const std::vector<debrief::ChartPoint>& points = group.*kTrendCharts[i].points;
            // A group is added even when it has no points for this chart, so the three charts list
            // the same groups in the same order.
            QXYSeries* line = debrief::AddSeries(chart, new QLineSeries,
                                                 QString::fromStdString(group.name), points);
            line->setPointsVisible(points.size() <= kMostMarkedPoints);
        }
        debrief::AddAxes(chart, QStringLiteral("landing"),
                         QString::fromLatin1(kTrendCharts[i].unit), kTrendCharts[i].leastSpan);
    }
}

// Works on row numbers as the table shows them, so sort order and filters carry over to the file.
bool CHistoryTab::ExportCsv(const QString& path, QString& error) const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    if (rows.empty()) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            rows.push_back(row);
        }
    }
    // A selection lists its rows in no promised order; sorting the numbers restores the table's.
    std::sort(rows.begin(), rows.end());
    std::string text = logbook::kLandingCsvHeader;
    for (const int row : rows) {
        text += logbook::LandingColumns(m_model->Shown(row), ",", true);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an existing file as it was.
    QSaveFile file(path);
    // The steps stop at the first failure, and a write that took fewer bytes than the text holds
    // counts as one.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

void CHistoryTab::OnExport() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export landings"),
                                                      QStringLiteral("landings.csv"),
                                                      QStringLiteral("CSV files (*.csv)"));
    QString error;
    // An empty path means the dialog was cancelled, which is no error.
    if (!path.isEmpty() && !ExportCsv(path, error)) {
        // The two-argument arg fills both places at once, so a "%2" inside the path is not taken
        // for a marker.
        QMessageBox::warning(
            this, QStringLiteral("Debrief"),
            QStringLiteral("Cannot write the landings! [%1]\n\n%2").arg(path, error));
    }
}
