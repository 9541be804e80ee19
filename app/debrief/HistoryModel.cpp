#include "app/debrief/HistoryModel.h"

#include "logbook/LandingColumns.h"

#include <algorithm>
#include <type_traits>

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

using logbook::LandingSummary;

QVariant Value(std::int64_t v) {
    return QVariant::fromValue<qlonglong>(v);
}
QVariant Value(std::int32_t v) {
    return v;
}
QVariant Value(double v) {
    return v;
}
QVariant Value(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant Value(const std::string& v) {
    return QString::fromStdString(v);
}

// The figures show one decimal, as vrek-tool prints them.
template <class T> QVariant Shown(const T& v) {
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::optional<double>>) {
        return QString::fromStdString(logbook::ColumnFigure(v));
    } else {
        return Value(v);
    }
}

struct Column {
    const char* header;
    QVariant (*sortValue)(const LandingSummary&);
    QVariant (*text)(const LandingSummary&);
    // Numbers as numbers; an absent figure before every other.
    bool (*before)(const LandingSummary&, const LandingSummary&);
    bool figure; // right-aligned
};

template <auto Field> constexpr Column ColumnOf(const char* header, bool figure = false) {
    return {header, [](const LandingSummary& s) { return Value(s.*Field); },
            [](const LandingSummary& s) { return Shown(s.*Field); },
            [](const LandingSummary& a, const LandingSummary& b) { return a.*Field < b.*Field; },
            figure};
}

constexpr Column kColumnTable[] = {
    ColumnOf<&LandingSummary::id>("Id"),
    ColumnOf<&LandingSummary::time>("Time"),
    ColumnOf<&LandingSummary::simulator>("Simulator"),
    ColumnOf<&LandingSummary::airport>("Airport"),
    ColumnOf<&LandingSummary::runway>("Runway"),
    ColumnOf<&LandingSummary::pattern>("Pattern"),
    ColumnOf<&LandingSummary::touchdownRateFpm>("Rate (ft/min)", true),
    ColumnOf<&LandingSummary::pastThresholdFt>("Past threshold (ft)", true),
    ColumnOf<&LandingSummary::rightOfCentreFt>("Right of centre (ft)", true),
    ColumnOf<&LandingSummary::peakG>("Peak G", true),
    ColumnOf<&LandingSummary::bounces>("Bounces", true),
};
constexpr int kColumns = static_cast<int>(std::size(kColumnTable));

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
    if (m_sortColumn >= 0 && m_sortColumn < kColumns) {
        const auto before = kColumnTable[m_sortColumn].before;
        std::stable_sort(m_shown.begin(), m_shown.end(), [&](std::size_t a, std::size_t b) {
            return m_sortOrder == Qt::AscendingOrder ? before(m_landings[a], m_landings[b])
                                                     : before(m_landings[b], m_landings[a]);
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
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumns) {
        return {};
    }
    const LandingSummary& s = Shown(index.row());
    const Column& column = kColumnTable[index.column()];
    if (role == Qt::DisplayRole) {
        return column.text(s);
    }
    if (role == Qt::UserRole) {
        return column.sortValue(s);
    }
    if (role == Qt::TextAlignmentRole && column.figure) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant CHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumns) {
        return QString::fromLatin1(kColumnTable[section].header);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
