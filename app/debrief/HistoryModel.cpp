#include "app/debrief/HistoryModel.h"

#include "logbook/LandingColumns.h"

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

} // namespace

void CHistoryModel::SetLandings(std::vector<logbook::LandingSummary> landings) {
    beginResetModel();
    m_landings = std::move(landings);
    endResetModel();
}

int CHistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_landings.size());
}

int CHistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const logbook::LandingSummary& s = m_landings[static_cast<std::size_t>(index.row())];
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

CHistoryFilter::CHistoryFilter(CHistoryModel* model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model) {
    setSourceModel(model);
    setSortRole(Qt::UserRole);
}

void CHistoryFilter::SetFilter(debrief::FilterColumn column, const std::string& text) {
    m_filters[static_cast<std::size_t>(column)] = text;
    invalidateFilter();
}

std::vector<const logbook::LandingSummary*> CHistoryFilter::Passed() const {
    std::vector<const logbook::LandingSummary*> passed;
    for (const logbook::LandingSummary& s : m_model->Landings()) {
        if (Accepts(s)) {
            passed.push_back(&s);
        }
    }
    return passed;
}

bool CHistoryFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    return !sourceParent.isValid() &&
           Accepts(m_model->Landings()[static_cast<std::size_t>(sourceRow)]);
}

bool CHistoryFilter::Accepts(const logbook::LandingSummary& s) const {
    for (std::size_t c = 0; c < debrief::kFilterColumns; ++c) {
        if (!m_filters[c].empty() &&
            debrief::FilterText(s, static_cast<debrief::FilterColumn>(c)) != m_filters[c]) {
            return false;
        }
    }
    return true;
}
