#include "simulator/window/ProfileView.h"

#include "simulator/window/ApproachGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vreksim {

namespace {

constexpr double kMetresPerNm = 1852.0;

} // namespace

CProfileView::CProfileView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(480, 200);
}

void CProfileView::Show(const FlightView& view) {
    view_ = view;
    update();
}

void CProfileView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(20, 32, 56));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignTop | Qt::AlignLeft,
               "Profile: height above the runway against the 3-degree path");
    if (!view_.hasRunway) {
        return;
    }
    double field = view_.runway.record.elevation;
    double alongMin = -1.0 * kMetresPerNm;
    double heightMax = 400.0;
    for (const TrackPoint& t : view_.track) {
        alongMin = std::min(alongMin, RunwayPoint(view_, t.latitude, t.longitude).x());
        heightMax = std::max(heightMax, (t.altitude - field) * 1.1);
    }
    double alongMax = std::max(view_.runway.lengthM, 1500.0);
    const double margin = 24.0;
    auto toScreen = [&](double along, double heightFt) {
        double x = margin + (along - alongMin) / (alongMax - alongMin) * (width() - 2 * margin);
        double y = height() - margin - heightFt / heightMax * (height() - 2 * margin);
        return QPointF(x, y);
    };
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(toScreen(alongMin, 0), toScreen(alongMax, 0));
    p.setPen(QPen(QColor(80, 200, 255), 1, Qt::DashLine));
    p.drawLine(toScreen(alongMin, PathHeightFt(alongMin)), toScreen(305.0, 0.0));
    p.setPen(QPen(QColor(90, 90, 90), 4));
    p.drawLine(toScreen(0, 0), toScreen(view_.runway.lengthM, 0));

    QPainterPath path;
    bool first = true;
    for (const TrackPoint& t : view_.track) {
        QPointF q = toScreen(RunwayPoint(view_, t.latitude, t.longitude).x(), t.altitude - field);
        first ? path.moveTo(q) : path.lineTo(q);
        first = false;
    }
    p.setPen(QPen(QColor(255, 200, 40), 2));
    p.drawPath(path);
    QPointF now =
        toScreen(RunwayPoint(view_, view_.aircraft.latitude, view_.aircraft.longitude).x(),
                 view_.aircraft.altitude - field);
    p.setBrush(QColor(255, 80, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(now, 5, 5);
}

} // namespace vreksim
