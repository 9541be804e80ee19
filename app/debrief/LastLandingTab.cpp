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

struct TimeChart {
    const char* title;
    const char* unit;
    double analysis::AnalysisSample::*field;
    double scale;
};

constexpr TimeChart kTimeCharts[] = {
    {"Vertical speed", "feet/min", &analysis::AnalysisSample::verticalSpeedFpm, 1.0},
    {"Airspeed", "knots", &analysis::AnalysisSample::airspeedKt, 1.0},
    // The simulator counts pitch positive nose down; a pilot reads it nose up.
    {"Pitch", "degrees nose up", &analysis::AnalysisSample::pitchDeg, -1.0},
    {"Bank", "degrees", &analysis::AnalysisSample::bankDeg, 1.0},
};

std::pair<double, double> XRange(const std::vector<ChartPoint>& points) {
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(),
                            [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
    return {low->x, high->x};
}

QLineSeries* Dashed(QLineSeries* series) {
    QPen pen = series->pen();
    pen.setStyle(Qt::DashLine);
    series->setPen(pen);
    return series;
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
    m_measures = new QTableWidget(0, 2, this);
    m_measures->setObjectName(QStringLiteral("measures"));
    m_measures->setHorizontalHeaderLabels({QStringLiteral("Measure"), QStringLiteral("Value")});
    m_measures->horizontalHeader()->setStretchLastSection(true);
    m_measures->verticalHeader()->hide();
    m_measures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(m_measures, 1, 2, 2, 1);
    auto* times = new QGridLayout;
    for (std::size_t i = 0; i < std::size(kTimeCharts); ++i) {
        auto* view = new CDebriefChartView(QString::fromLatin1(kTimeCharts[i].title), this);
        view->setMinimumSize(240, 160);
        m_timeCharts.push_back(view);
        times->addWidget(view, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    grid->addLayout(times, 2, 0, 1, 2);
}

void CLastLandingTab::ShowLanding(const logbook::LogbookLanding& landing) {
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
    debrief::ClearChart(chart);
    const std::vector<ChartPoint> profile = debrief::ProfilePoints(record);
    if (profile.empty()) {
        chart->setTitle(QStringLiteral("Profile (no runway was armed)"));
        return;
    }
    chart->setTitle(QStringLiteral("Profile"));
    const auto [fromFt, toFt] = XRange(profile);
    AddSeries(chart, new QLineSeries, QStringLiteral("Height"), profile);
    AddSeries(chart, Dashed(new QLineSeries), QStringLiteral("3-degree path"),
              debrief::GlidePath(std::min(fromFt, 0.0)));
    for (const double gate : debrief::kProfileGatesFt) {
        AddSeries(chart, Dashed(new QLineSeries), QStringLiteral("%1 ft").arg(gate),
                  {{fromFt, gate}, {toFt, gate}});
    }
    std::vector<ChartPoint> reached;
    for (const analysis::ApproachGate* gate :
         {&record.measures.gate1000, &record.measures.gate500}) {
        if (const std::optional<ChartPoint> at = debrief::GatePoint(record, *gate)) {
            reached.push_back(*at);
        }
    }
    auto* gates = new QScatterSeries;
    gates->setMarkerSize(9.0);
    AddSeries(chart, gates, QStringLiteral("Gates passed"), reached);
    if (const std::optional<double> along = record.measures.touchdown.pastThresholdFt) {
        AddTouchdown(chart, {*along, 0.0});
    }
    AddAxes(chart, QStringLiteral("feet past the threshold"),
            QStringLiteral("feet above the runway"));
}

void CLastLandingTab::DrawTopView(const analysis::LandingRecord& record) {
    QChart* chart = m_topView->chart();
    debrief::ClearChart(chart);
    const std::vector<ChartPoint> track = debrief::TrackPoints(record);
    if (track.empty()) {
        chart->setTitle(QStringLiteral("Top view (no runway was armed)"));
        return;
    }
    chart->setTitle(QStringLiteral("Top view"));
    const double length = record.runway->lengthFt;
    const double half = debrief::kDrawnRunwayWidthFt / 2.0;
    const double zone =
        std::min(record.measures.touchdownZoneFt.value_or(analysis::kTouchdownZoneFt), length);
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    upper->append({QPointF(0.0, half), QPointF(zone, half)});
    lower->append({QPointF(0.0, -half), QPointF(zone, -half)});
    auto* shade = new QAreaSeries(upper, lower);
    shade->setName(QStringLiteral("Touchdown zone"));
    shade->setObjectName(QStringLiteral("Touchdown zone"));
    shade->setOpacity(0.35);
    chart->addSeries(shade);
    AddSeries(chart, new QLineSeries, QStringLiteral("Runway"),
              {{0.0, -half}, {length, -half}, {length, half}, {0.0, half}, {0.0, -half}});
    AddSeries(chart, Dashed(new QLineSeries), QStringLiteral("Extended centre line"),
              {{std::min(XRange(track).first, 0.0), 0.0}, {length, 0.0}});
    AddSeries(chart, new QLineSeries, QStringLiteral("Track"), track);
    const analysis::ContactPoint& touchdown = record.measures.touchdown;
    if (touchdown.pastThresholdFt && touchdown.rightOfCentreFt) {
        AddTouchdown(chart, {*touchdown.pastThresholdFt, *touchdown.rightOfCentreFt});
    }
    AddAxes(chart, QStringLiteral("feet past the threshold"),
            QStringLiteral("feet right of the centre line"));
}

void CLastLandingTab::DrawTimeCharts(const analysis::LandingRecord& record) {
    for (std::size_t i = 0; i < std::size(kTimeCharts); ++i) {
        QChart* chart = m_timeCharts[i]->chart();
        debrief::ClearChart(chart);
        const QString title = QString::fromLatin1(kTimeCharts[i].title);
        AddSeries(chart, new QLineSeries, title,
                  debrief::TimeSeries(record, kTimeCharts[i].field, kTimeCharts[i].scale));
        chart->legend()->hide();
        AddAxes(chart, QStringLiteral("seconds since the placement"),
                QString::fromLatin1(kTimeCharts[i].unit));
    }
}

void CLastLandingTab::FillMeasures(const logbook::LogbookLanding& landing) {
    const std::vector<debrief::MeasureRow> rows = debrief::MeasureRows(landing);
    m_measures->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        m_measures->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(rows[i].item)));
        m_measures->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(rows[i].value)));
    }
    m_measures->resizeColumnToContents(0);
}
