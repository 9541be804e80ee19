// The logbook's history as a table: one row per landing, the columns vrek-tool lists, sorted by
// their values (numbers as numbers), and a filter by airport, runway, pattern and simulator.
#pragma once

#include "logbook/LogbookLanding.h"

#include <QAbstractTableModel>
#include <array>
#include <vector>

namespace debrief {

enum class FilterColumn { Airport, Runway, Pattern, Simulator };
inline constexpr std::size_t kFilterColumns = 4;

// The text of one filter column of a landing.
const std::string& FilterText(const logbook::LandingSummary& s, FilterColumn column);

} // namespace debrief

// Filtering and sorting are the model's own: with 100,000 landings a change is one reset of the
// table, where a proxy would tell the view of every run of rows it hides.
class CHistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetLandings(std::vector<logbook::LandingSummary> landings);
    const std::vector<logbook::LandingSummary>& Landings() const { return m_landings; }

    // An empty text lets every landing through that column.
    void SetFilter(debrief::FilterColumn column, const std::string& text);
    // Every column's filter at once, in the order of debrief::FilterColumn.
    void SetFilters(const std::array<std::string, debrief::kFilterColumns>& filters);
    // The landings the filter lets through, in the logbook's order.
    std::vector<const logbook::LandingSummary*> Passed() const;
    // The landing the table shows in `row`.
    const logbook::LandingSummary& Shown(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The display role gives the column's text; Qt::UserRole the value it sorts by.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    bool Accepts(const logbook::LandingSummary& s) const;
    void Refill();

    std::vector<logbook::LandingSummary> m_landings;
    std::array<std::string, debrief::kFilterColumns> m_filters;
    std::vector<std::size_t> m_shown; // indexes into m_landings, in the table's order
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
