#include "app/debrief/HistoryModel.h"

#include "logbook/LandingColumns.h"

#include <algorithm>

namespace debrief {

const std::string& FilterText(const logbook::LandingSummary& s, FilterColumn column) {
    switch (column) {
    case FilterColumn::Airport:
        return s.airport;
    case FilterColumn::Runway:
        return s.runway;
    case FilterColumn::Pattern:
        return s.pattern;
    case FilterColumn::Simulator:
        break;
    }
    return s.simulator;
}

} // namespace debrief

namespace {

constexpr const char* kHeaders[] = {"Id",
                                    "Time",
                                    "Simulator",
                                    "Airport",
                                    "Runway",
                                    "Pattern",
                                    "Rate (ft/min)",
                                    "Past threshold (ft)",
                                    "Right of centre (ft)",
                                    "Peak G",
                                    "Bounces"};
constexpr int kColumns = static_cast<int>(std::size(kHeaders));

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QVariant Figure(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant SortValue(const logbook::LandingSummary& s, int column) {
    switch (column) {
    case 0:
        return QVariant::fromValue<qlonglong>(s.id);
    case 1:
        return Text(s.time);
    case 2:
        return Text(s.simulator);
    case 3:
        return Text(s.airport);
    case 4:
        return Text(s.runway);
    case 5:
        return Text(s.pattern);
    case 6:
        return s.touchdownRateFpm;
    case 7:
        return Figure(s.pastThresholdFt);
    case 8:
        return Figure(s.rightOfCentreFt);
    case 9:
        return s.peakG;
    default:
        return s.bounces;
    }
}

QVariant DisplayText(const logbook::LandingSummary& s, int column) {
    switch (column) {
    case 6:
        return Text(logbook::ColumnFigure(s.touchdownRateFpm));
    case 7:
        return Text(logbook::ColumnFigure(s.pastThresholdFt));
    case 8:
        return Text(logbook::ColumnFigure(s.rightOfCentreFt));
    case 9:
        return Text(logbook::ColumnFigure(s.peakG));
    default:
        return SortValue(s, column);
    }
}

// The order of two landings by one column, numbers as numbers; absent figures first.
bool Before(const logbook::LandingSummary& a, const logbook::LandingSummary& b, int column) {
    switch (column) {
    case 0:
        return a.id < b.id;
    case 1:
        return a.time < b.time;
    case 2:
        return a.simulator < b.simulator;
    case 3:
        return a.airport < b.airport;
    case 4:
        return a.runway < b.runway;
    case 5:
        return a.pattern < b.pattern;
    case 6:
        return a.touchdownRateFpm < b.touchdownRateFpm;
    case 7:
        return a.pastThresholdFt < b.pastThresholdFt;
    case 8:
        return a.rightOfCentreFt < b.rightOfCentreFt;
    case 9:
        return a.peakG < b.peakG;
    default:
        return a.bounces < b.bounces;
    }
}

} // namespace

void CHistoryModel::SetLandings(std::vector<logbook::LandingSummary> landings) {
    m_landings = std::move(landings);
    Refill();
}

void CHistoryModel::SetFilter(debrief::FilterColumn column, const std::string& text) {
    m_filters[static_cast<std::size_t>(column)] = text;
    Refill();
}

void CHistoryModel::SetFilters(const std::array<std::string, debrief::kFilterColumns>& filters) {
    m_filters = filters;
    Refill();
}

void CHistoryModel::sort(int column, Qt::SortOrder order) {
    m_sortColumn = column;
    m_sortOrder = order;
    Refill();
}

void CHistoryModel::Refill() {
    beginResetModel();
    m_shown.clear();
    for (std::size_t i = 0; i < m_landings.size(); ++i) {
        if (Accepts(m_landings[i])) {
            m_shown.push_back(i);
        }
    }
    if (m_sortColumn >= 0) {
        std::stable_sort(m_shown.begin(), m_shown.end(), [this](std::size_t a, std::size_t b) {
            return m_sortOrder == Qt::AscendingOrder
                       ? Before(m_landings[a], m_landings[b], m_sortColumn)
                       : Before(m_landings[b], m_landings[a], m_sortColumn);
        });
    }
    endResetModel();
}

std::vector<const logbook::LandingSummary*> CHistoryModel::Passed() const {
    std::vector<const logbook::LandingSummary*> passed;
    for (const logbook::LandingSummary& s : m_landings) {
        if (Accepts(s)) {
            passed.push_back(&s);
        }
    }
    return passed;
}

const logbook::LandingSummary& CHistoryModel::Shown(int row) const {
    return m_landings[m_shown[static_cast<std::size_t>(row)]];
}

bool CHistoryModel::Accepts(const logbook::LandingSummary& s) const {
    for (std::size_t c = 0; c < debrief::kFilterColumns; ++c) {
        if (!m_filters[c].empty() &&
            debrief::FilterText(s, static_cast<debrief::FilterColumn>(c)) != m_filters[c]) {
            return false;
        }
    }
    return true;
}

int CHistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int CHistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const logbook::LandingSummary& s = Shown(index.row());
    if (role == Qt::DisplayRole) {
        return DisplayText(s, index.column());
    }
    if (role == Qt::UserRole) {
        return SortValue(s, index.column());
    }
    if (role == Qt::TextAlignmentRole && index.column() >= 6) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant CHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumns) {
        return QString::fromLatin1(kHeaders[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
