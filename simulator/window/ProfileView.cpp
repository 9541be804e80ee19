#include "simulator/window/ProfileView.h"

#include "simulator/UnitFactors.h"
#include "simulator/window/ApproachGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace simulator::window {

namespace {

constexpr double kMarginPx = 24.0;
constexpr double kRoomM = 200.0;

// Along the runway and the height of the wheels above it: on the ground, on the runway line.
QPointF ProfilePoint(const SourceView& view, double latitude, double longitude, double altitude) {
    double wheelsFt = altitude - view.aircraft.groundAltitude - view.gearHeightFt;
    return {RunwayPoint(view, latitude, longitude).x(), wheelsFt};
}

} // namespace

QPointF ProfileScale::ToScreen(double alongM, double heightFt) const {
    double x = plot.left() + (alongM - alongMinM) / (alongMaxM - alongMinM) * plot.width();
    double y =
        plot.bottom() - (heightFt - heightMinFt) / (heightMaxFt - heightMinFt) * plot.height();
    return {x, y};
}

CProfileView::CProfileView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(480, 200);
}

void CProfileView::Show(const SourceView& view) {
    view_ = view;
    update();
}

ProfileScale CProfileView::Scale() const {
    ProfileScale s;
    s.plot = QRectF(rect()).adjusted(kMarginPx, kMarginPx, -kMarginPx, -kMarginPx);
    s.alongMinM = -1.0 * kMetresPerNm;
    s.alongMaxM = std::max(view_.runway.lengthM, 1500.0);
    s.heightMaxFt = 400.0;
    auto takeIn = [&s](QPointF q) {
        s.alongMinM = std::min(s.alongMinM, q.x());
        s.alongMaxM = std::max(s.alongMaxM, q.x() + kRoomM);
        s.heightMinFt = std::min(s.heightMinFt, q.y());
        s.heightMaxFt = std::max(s.heightMaxFt, q.y() * 1.1);
    };
    for (const TrackPoint& t : view_.track) {
        takeIn(ProfilePoint(view_, t.latitude, t.longitude, t.altitude));
    }
    const ServedAircraft& a = view_.aircraft;
    takeIn(ProfilePoint(view_, a.latitude, a.longitude, a.altitude));
    return s;
}

std::vector<QPointF> CProfileView::TraceAt() const {
    const ProfileScale s = Scale();
    std::vector<QPointF> points;
    for (const TrackPoint& t : view_.track) {
        QPointF q = ProfilePoint(view_, t.latitude, t.longitude, t.altitude);
        points.push_back(s.ToScreen(q.x(), q.y()));
    }
    return points;
}

QPointF CProfileView::AircraftAt() const {
    const ServedAircraft& a = view_.aircraft;
    QPointF q = ProfilePoint(view_, a.latitude, a.longitude, a.altitude);
    return Scale().ToScreen(q.x(), q.y());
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
    const ProfileScale s = Scale();
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(s.ToScreen(s.alongMinM, 0), s.ToScreen(s.alongMaxM, 0));
    p.setPen(QPen(QColor(80, 200, 255), 1, Qt::DashLine));
    p.drawLine(s.ToScreen(s.alongMinM, PathHeightFt(s.alongMinM)), s.ToScreen(305.0, 0.0));
    p.setPen(QPen(QColor(90, 90, 90), 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(s.ToScreen(0, 0), s.ToScreen(view_.runway.lengthM, 0));

    QPainterPath path;
    for (const QPointF& q : TraceAt()) {
        path.elementCount() == 0 ? path.moveTo(q) : path.lineTo(q);
    }
    p.setPen(QPen(QColor(255, 200, 40), 2));
    p.drawPath(path);
    p.setBrush(QColor(255, 80, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(AircraftAt(), 5, 5);
}

} // namespace simulator::window
