/*
 * Draws one landing as a profile, a top view, four charts over time and a table of measures. The
 * constructor makes the widgets once; ShowLanding then passes the landing through each drawing
 * method, and the tab keeps no copy of it. Each chart is cleared, given its series and last its
 * axes, because the axes are fitted to the series present. The two charts in the runway's frame
 * stop early, with the reason in their title, when there is nothing to draw.
 */
#include "app/debrief/LastLandingTab.h"

#include "analysis/Measures.h"
#include "app/debrief/ChartView.h"
#include "app/debrief/LandingCharts.h"
#include "app/debrief/MeasureRows.h"
#include "app/debrief/SeriesMaking.h"

#include <QAreaSeries>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableWidget>
#include <algorithm>

using debrief::AddAxes;
using debrief::AddSeries;
using debrief::ChartPoint;

namespace {

// `field` picks the sample's quantity to draw and `scale` multiplies it, which can also turn its
// sign.
struct TimeChart {
    const char* title;
    const char* unit;
    double analysis::AnalysisSample::*field;
    double scale;
    double leastSpan; // of the value axis, so that noise does not fill the chart
};

// The constructor makes one view per entry and DrawTimeCharts walks them in the same order. With
// the scale of -1 a pitch of -5 is drawn as 5 degrees nose up.
constexpr TimeChart kTimeCharts[] = {
    {"Vertical speed", "ft/min", &analysis::AnalysisSample::verticalSpeedFpm, 1.0, 400.0},
    {"Airspeed", "kt", &analysis::AnalysisSample::airspeedKt, 1.0, 20.0},
    // The simulator counts pitch positive nose down; a pilot reads it nose up.
    {"Pitch", "deg nose up", &analysis::AnalysisSample::pitchDeg, -1.0, 10.0},
    {"Bank", "deg right", &analysis::AnalysisSample::bankDeg, 1.0, 10.0},
};

// The points must not be empty, as the result is dereferenced. Callers ask only after
// StartRunwayChart returned true: then there is a runway and at least one sample, and each sample
// gives a point.
std::pair<double, double> XRange(const std::vector<ChartPoint>& points) {
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(),
                            [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
    return {low->x, high->x};
}

// pen() returns a copy, so the changed pen has to be set again. The series is returned so that the
// call fits inside AddSeries.
QLineSeries* Dashed(QLineSeries* series) {
    QPen pen = series->pen();
    pen.setStyle(Qt::DashLine);
    series->setPen(pen);
    return series;
}

// Empties the chart for the next landing; a chart drawn in the runway's frame says when the
// landing had no runway or no samples to draw.
bool StartRunwayChart(QChart* chart, const QString& title, const analysis::LandingRecord& record) {
    // Cleared before the test, so that a landing without a runway does not keep the curves of the
    // one shown before.
    debrief::ClearChart(chart);
    // When both the runway and the samples are missing, the title names the runway.
    const bool drawn = record.runway && !record.samples.empty();
    chart->setTitle(drawn            ? title
                    : !record.runway ? title + QStringLiteral(" (no runway was armed)")
                                     : title + QStringLiteral(" (no samples were kept)"));
    return drawn;
}

// Where the profile met the 1000 and 500 ft gates, as the record says.
void AddGatesReached(QChart* chart, const analysis::LandingRecord& record) {
    std::vector<ChartPoint> reached;
    for (const analysis::ApproachGate* gate :
         {&record.measures.gate1000, &record.measures.gate500}) {
        // A gate not reached yields no point. The series is added all the same, possibly empty.
        if (const std::optional<ChartPoint> at = debrief::GatePoint(record, *gate)) {
            reached.push_back(*at);
        }
    }
    auto* gates = new QScatterSeries;
    gates->setMarkerSize(9.0);
    AddSeries(chart, gates, QStringLiteral("Gates reached"), reached);
}

// The touchdown zone shaded across the runway, as long as the record measured it.
void AddTouchdownZone(QChart* chart, const analysis::LandingRecord& record, double half) {
    // Needs a runway; DrawTopView calls this only after StartRunwayChart has made sure of one.
    const double length = record.runway->lengthFt;
    // Cut to the runway's length: a measured zone of 3000 ft on a 2500 ft runway is shaded for
    // 2500 ft.
    const double zone =
        std::min(record.measures.touchdownZoneFt.value_or(analysis::kTouchdownZoneFt), length);
    // The area series does not own its bounds: they are its children, gone with it.
    auto* shade = new QAreaSeries;
    auto* upper = new QLineSeries(shade);
    auto* lower = new QLineSeries(shade);
    // Both bounds start at the threshold, x = 0, and lie half the drawn width to either side of
    // the centre line.
    upper->append({QPointF(0.0, half), QPointF(zone, half)});
    lower->append({QPointF(0.0, -half), QPointF(zone, -half)});
    shade->setUpperSeries(upper);
    shade->setLowerSeries(lower);
    shade->setName(QStringLiteral("Touchdown zone"));
    // An area series is no QXYSeries and cannot go through AddSeries, so it gets its names here.
    shade->setObjectName(QStringLiteral("Touchdown zone"));
    shade->setOpacity(0.35);
    chart->addSeries(shade);
}

void AddTouchdown(QChart* chart, const ChartPoint& at) {
    auto* marker = new QScatterSeries;
    marker->setMarkerSize(12.0);
    AddSeries(chart, marker, QStringLiteral("Touchdown"), {at});
}

} // namespace

CLastLandingTab::CLastLandingTab(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("landing title"));
    grid->addWidget(m_title, 0, 0, 1, 3);
    m_profile = new CDebriefChartView(QStringLiteral("Profile"), this);
    m_topView = new CDebriefChartView(QStringLiteral("Top view"), this);
    grid->addWidget(m_profile, 1, 0);
    grid->addWidget(m_topView, 1, 1);
    for (std::size_t i = 0; i < std::size(kTimeCharts); ++i) {
        auto* view = new CDebriefChartView(QString::fromLatin1(kTimeCharts[i].title), this);
        m_timeCharts.push_back(view);
        // Two charts to a row: entries 0 to 3 land in rows 2, 2, 3, 3 and columns 0, 1, 0, 1.
        grid->addWidget(view, 2 + static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    m_measures = new QTableWidget(0, 2, this);
    m_measures->setObjectName(QStringLiteral("measures"));
    m_measures->setHorizontalHeaderLabels({QStringLiteral("Measure"), QStringLiteral("Value")});
    m_measures->horizontalHeader()->setStretchLastSection(true);
    m_measures->verticalHeader()->hide();
    m_measures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_measures->setWordWrap(true);
    m_measures->setFixedWidth(300);
    // The third column, beside all three rows of charts.
    grid->addWidget(m_measures, 1, 2, 3, 1);
    // Of the spare height the profile and top view get 3 parts in 7, each row of time charts 2.
    grid->setRowStretch(1, 3);
    grid->setRowStretch(2, 2);
    grid->setRowStretch(3, 2);
}

void CLastLandingTab::ShowLanding(const logbook::LogbookLanding& landing) {
    // The number fills %1 first; the call with five texts then fills %2 to %6 at once, so a
    // percent sign in one text cannot catch another.
    m_title->setText(
        QStringLiteral("Landing %1, %2: %3 %4, %5, %6")
            .arg(landing.id)
            .arg(QString::fromStdString(landing.time), QString::fromStdString(landing.airport),
                 QString::fromStdString(landing.runway), QString::fromStdString(landing.pattern),
                 QString::fromStdString(landing.simulator)));
    DrawProfile(landing.record);
    DrawTopView(landing.record);
    DrawTimeCharts(landing.record);
    FillMeasures(landing);
}

void CLastLandingTab::DrawProfile(const analysis::LandingRecord& record) {
    QChart* chart = m_profile->chart();
    const std::vector<ChartPoint> profile = debrief::ProfilePoints(record);
    if (!StartRunwayChart(chart, QStringLiteral("Profile"), record)) {
        return;
    }
    const auto [fromFt, toFt] = XRange(profile);
    AddSeries(chart, new QLineSeries, QStringLiteral("Height"), profile);
    // Starts where the profile does, or at the threshold if the profile begins past it: -12000
    // stays, 300 becomes 0.
    AddSeries(chart, Dashed(new QLineSeries), QStringLiteral("3-degree path"),
              debrief::GlidePath(std::min(fromFt, 0.0)));
    // Level lines across the width of the profile. AddSeries runs first because the legend has a
    // marker only for a series already in the chart.
    for (const double gate : debrief::kProfileGatesFt) {
        debrief::HideFromLegend(chart, AddSeries(chart, Dashed(new QLineSeries),
                                                 QStringLiteral("%1 ft").arg(gate),
                                                 {{fromFt, gate}, {toFt, gate}}));
    }
    AddGatesReached(chart, record);
    if (const std::optional<double> along = record.measures.touchdown.pastThresholdFt) {
        // Height 0 by definition, as the profile is measured from the touchdown elevation.
        AddTouchdown(chart, {*along, 0.0});
    }
    AddAxes(chart, QStringLiteral("ft past the threshold"), QStringLiteral("ft above"));
}

void CLastLandingTab::DrawTopView(const analysis::LandingRecord& record) {
    QChart* chart = m_topView->chart();
    const std::vector<ChartPoint> track = debrief::TrackPoints(record);
    if (!StartRunwayChart(chart, QStringLiteral("Top view"), record)) {
        return;
    }
    const double length = record.runway->lengthFt;
    const double half = debrief::kDrawnRunwayWidthFt / 2.0;
    AddTouchdownZone(chart, record, half);
    // Five corners for four sides: the first is repeated to close the outline.
    debrief::HideFromLegend(
        chart,
        AddSeries(chart, new QLineSeries, QStringLiteral("Runway"),
                  {{0.0, -half}, {length, -half}, {length, half}, {0.0, half}, {0.0, -half}}));
    // Runs from the farthest point of the track before the threshold, or from the threshold
    // itself, to the runway's far end.
    debrief::HideFromLegend(
        chart, AddSeries(chart, Dashed(new QLineSeries), QStringLiteral("Extended centre line"),
                         {{std::min(XRange(track).first, 0.0), 0.0}, {length, 0.0}}));
    AddSeries(chart, new QLineSeries, QStringLiteral("Track"), track);
    const analysis::ContactPoint& touchdown = record.measures.touchdown;
    // The mark needs both offsets; with either one missing it is left out.
    if (touchdown.pastThresholdFt && touchdown.rightOfCentreFt) {
        AddTouchdown(chart, {*touchdown.pastThresholdFt, *touchdown.rightOfCentreFt});
    }
    AddAxes(chart, QStringLiteral("ft past the threshold"), QStringLiteral("ft right"));
}

// Time needs no runway, so these charts are drawn for any record; one without samples gives an
// empty series.
void CLastLandingTab::DrawTimeCharts(const analysis::LandingRecord& record) {
    for (std::size_t i = 0; i < std::size(kTimeCharts); ++i) {
        QChart* chart = m_timeCharts[i]->chart();
        debrief::ClearChart(chart);
        const QString title = QString::fromLatin1(kTimeCharts[i].title);
        AddSeries(chart, new QLineSeries, title,
                  debrief::TimeSeries(record, kTimeCharts[i].field, kTimeCharts[i].scale));
        // The single series bears the chart's own title, so a legend would only repeat it.
        chart->legend()->hide();
        AddAxes(chart, QStringLiteral("s since the placement"),
                QString::fromLatin1(kTimeCharts[i].unit), kTimeCharts[i].leastSpan);
    }
}

void CLastLandingTab::FillMeasures(const logbook::LogbookLanding& landing) {
    const std::vector<debrief::MeasureRow> rows = debrief::MeasureRows(landing);
    // Adjusts the table to this landing, dropping rows left over from a longer list.
    m_measures->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        // The table takes ownership of the new item and deletes the one it replaces.
        m_measures->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(rows[i].item)));
        m_measures->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(rows[i].value)));
    }
    m_measures->resizeColumnToContents(0);
}
