// Building the debrief's chart series from plain points, and naming them so a reader (the pilot's
// legend, a test) finds each.
#pragma once

#include "app/debrief/LandingCharts.h"

#include <QString>
#include <vector>

class QAbstractSeries;
class QChart;
class QXYSeries;

namespace debrief {

// Adds `series`, named `name`, holding `points`, to `chart`, which takes it.
QXYSeries* AddSeries(QChart* chart, QXYSeries* series, const QString& name,
                     const std::vector<ChartPoint>& points);

// Empties the chart of its series and axes, for the next drawing.
void ClearChart(QChart* chart);

// Value axes, titled, fitted to what the chart holds, in round figures; the vertical one spans
// at least `leastYSpan`, centred on what it shows.
void AddAxes(QChart* chart, const QString& xTitle, const QString& yTitle, double leastYSpan = 0.0);

// Leaves the series out of the chart's legend.
void HideFromLegend(QChart* chart, QAbstractSeries* series);

} // namespace debrief
