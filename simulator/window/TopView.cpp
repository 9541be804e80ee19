#include "simulator/window/TopView.h"

#include "simulator/window/ApproachGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vreksim {

namespace {

constexpr double kRunwayWidthM = 45.0;
constexpr double kMetresPerNm = 1852.0;

} // namespace

CTopView::CTopView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 320);
}

void CTopView::Show(const FlightView& view) {
    view_ = view;
    update();
}

// Along the runway is up the screen; the view takes in the runway and the whole track, with
// the lateral scale stretched so a small offset from the centre line can be seen.
void CTopView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(24, 48, 32));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignTop | Qt::AlignLeft, "Top view");
    if (!view_.hasRunway) {
        p.drawText(rect(), Qt::AlignCenter, "no runway ahead");
        return;
    }
    double alongMin = -1.0 * kMetresPerNm;
    double alongMax = view_.runway.lengthM + 300.0;
    double crossMax = 150.0;
    std::vector<QPointF> points;
    for (const TrackPoint& t : view_.track) {
        QPointF q = RunwayPoint(view_, t.latitude, t.longitude);
        points.push_back(q);
        alongMin = std::min(alongMin, q.x() - 200.0);
        alongMax = std::max(alongMax, q.x() + 200.0);
        crossMax = std::max(crossMax, std::fabs(q.y()) * 1.1);
    }
    QPointF now = RunwayPoint(view_, view_.aircraft.latitude, view_.aircraft.longitude);
    alongMin = std::min(alongMin, now.x() - 200.0);
    crossMax = std::max(crossMax, std::fabs(now.y()) * 1.1);

    const double margin = 24.0;
    auto toScreen = [&](QPointF q) {
        double x = width() / 2.0 + q.y() / crossMax * (width() / 2.0 - margin);
        double y = margin + (alongMax - q.x()) / (alongMax - alongMin) * (height() - 2 * margin);
        return QPointF(x, y);
    };
    QPointF a = toScreen({0.0, -kRunwayWidthM / 2});
    QPointF b = toScreen({view_.runway.lengthM, kRunwayWidthM / 2});
    p.fillRect(QRectF(a, b).normalized(), QColor(70, 70, 70));
    p.setPen(QPen(QColor(230, 230, 230), 1, Qt::DashLine));
    p.drawLine(toScreen({alongMin, 0.0}), toScreen({alongMax, 0.0}));
    p.setPen(Qt::white);
    p.drawText(toScreen({0.0, 0.0}) + QPointF(-12, 16),
               QString::fromLocal8Bit(view_.runway.record.label.c_str()));

    QPainterPath path;
    for (size_t i = 0; i < points.size(); ++i) {
        i == 0 ? path.moveTo(toScreen(points[i])) : path.lineTo(toScreen(points[i]));
    }
    p.setPen(QPen(QColor(255, 200, 40), 2));
    p.drawPath(path);
    p.setBrush(QColor(255, 80, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(toScreen(now), 5, 5);
    double acrossPxPerM = (width() / 2.0 - margin) / crossMax;
    double alongPxPerM = (height() - 2 * margin) / (alongMax - alongMin);
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignBottom | Qt::AlignLeft,
               QString("across the centre line: %1 times the scale along it")
                   .arg(acrossPxPerM / alongPxPerM, 0, 'f', 0));
}

} // namespace vreksim
