// The logbook's history as a table: one row per landing, the columns vrek-tool lists, sorted by
// their values (numbers as numbers), and a filter by airport, runway, pattern and simulator.
#pragma once

#include "logbook/LogbookLanding.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <array>
#include <vector>

namespace debrief {

enum class FilterColumn { Airport, Runway, Pattern, Simulator };
inline constexpr std::size_t kFilterColumns = 4;

// The text of one filter column of a landing.
const std::string& FilterText(const logbook::LandingSummary& s, FilterColumn column);

} // namespace debrief

class CHistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetLandings(std::vector<logbook::LandingSummary> landings);
    const std::vector<logbook::LandingSummary>& Landings() const { return m_landings; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The display role gives the column's text; Qt::UserRole the value it sorts by.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<logbook::LandingSummary> m_landings;
};

class CHistoryFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CHistoryFilter(CHistoryModel* model, QObject* parent = nullptr);

    // An empty text lets every landing through that column.
    void SetFilter(debrief::FilterColumn column, const std::string& text);
    // The landings the filter lets through, in the logbook's order.
    std::vector<const logbook::LandingSummary*> Passed() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool Accepts(const logbook::LandingSummary& s) const;

    CHistoryModel* m_model;
    std::array<std::string, debrief::kFilterColumns> m_filters;
};
