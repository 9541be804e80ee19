/*
 * Puts plain points into Qt charts and fits the axes around them. A drawing calls ClearChart, then
 * AddSeries for each curve, then AddAxes, which can only fit series already added.
 */
#include "app/debrief/SeriesMaking.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>

namespace debrief {

QXYSeries* AddSeries(QChart* chart, QXYSeries* series, const QString& name,
                     const std::vector<ChartPoint>& points) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points) {
        list.append(QPointF(p.x, p.y));
    }
    series->setName(name);
    series->setObjectName(name);
    series->replace(list);
    chart->addSeries(series);
    return series;
}

void ClearChart(QChart* chart) {
    chart->removeAllSeries();
    // The loop runs over a copy of the list. removeAxis hands ownership back to the caller, hence
    // the delete.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void AddAxes(QChart* chart, const QString& xTitle, const QString& yTitle, double leastYSpan) {
    chart->createDefaultAxes();
    const QList<QAbstractAxis*> xs = chart->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> ys = chart->axes(Qt::Vertical);
    for (QAbstractAxis* axis : xs + ys) {
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            values->setLabelFormat(QStringLiteral("%.0f"));
            values->setTickCount(5);
        }
    }
    if (!xs.isEmpty()) {
        xs.front()->setTitleText(xTitle);
    }
    if (ys.isEmpty()) {
        return;
    }
    ys.front()->setTitleText(yTitle);
    if (auto* values = qobject_cast<QValueAxis*>(ys.front())) {
        // Widens a narrow range about its middle: values from 90 to 110 with a least span of 100
        // give 50 to 150.
        const double middle = (values->min() + values->max()) / 2.0;
        const double half = std::max(values->max() - values->min(), leastYSpan) / 2.0;
        values->setRange(middle - half, middle + half);
        // Comes last because it rounds the range just set, and may change the tick count.
        values->applyNiceNumbers();
    }
}

void HideFromLegend(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        marker->setVisible(false);
    }
}

} // namespace debrief
