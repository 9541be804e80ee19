#include "app/debrief/SeriesMaking.h"

#include <QChart>
#include <QValueAxis>
#include <QXYSeries>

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
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void AddAxes(QChart* chart, const QString& xTitle, const QString& yTitle) {
    chart->createDefaultAxes();
    const QList<QAbstractAxis*> xs = chart->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> ys = chart->axes(Qt::Vertical);
    if (!xs.isEmpty()) {
        xs.front()->setTitleText(xTitle);
    }
    if (!ys.isEmpty()) {
        ys.front()->setTitleText(yTitle);
    }
}

} // namespace debrief
