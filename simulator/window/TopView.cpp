#include "simulator/window/TopView.h"

#include "simulator/UnitFactors.h"
#include "simulator/window/ApproachGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace simulator::window {

namespace {

constexpr double kRunwayWidthM = 45.0;
constexpr double kMarginPx = 24.0;
constexpr double kRoomM = 200.0;

} // namespace

QPointF TopScale::ToScreen(QPointF q) const {
    double x = plot.center().x() + q.y() / crossMaxM * (plot.width() / 2.0);
    double y = plot.top() + (alongMaxM - q.x()) / (alongMaxM - alongMinM) * plot.height();
    return {x, y};
}

double TopScale::Stretch() const {
    double acrossPxPerM = plot.width() / 2.0 / crossMaxM;
    double alongPxPerM = plot.height() / (alongMaxM - alongMinM);
    return acrossPxPerM / alongPxPerM;
}

CTopView::CTopView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 320);
}

void CTopView::Show(const SourceView& view) {
    view_ = view;
    update();
}

TopScale CTopView::Scale() const {
    TopScale s;
    s.plot = QRectF(rect()).adjusted(kMarginPx, kMarginPx, -kMarginPx, -kMarginPx);
    s.alongMinM = -1.0 * kMetresPerNm;
    s.alongMaxM = view_.runway.lengthM + 300.0;
    s.crossMaxM = 150.0;
    auto takeIn = [&s](QPointF q) {
        s.alongMinM = std::min(s.alongMinM, q.x() - kRoomM);
        s.alongMaxM = std::max(s.alongMaxM, q.x() + kRoomM);
        s.crossMaxM = std::max(s.crossMaxM, std::fabs(q.y()) * 1.1);
    };
    for (const TrackPoint& t : view_.track) {
        takeIn(RunwayPoint(view_, t.latitude, t.longitude));
    }
    takeIn(RunwayPoint(view_, view_.aircraft.latitude, view_.aircraft.longitude));
    return s;
}

QPointF CTopView::AircraftAt() const {
    return Scale().ToScreen(RunwayPoint(view_, view_.aircraft.latitude, view_.aircraft.longitude));
}

QString CTopView::RunwayText() const {
    return view_.hasRunway ? QString::fromLocal8Bit(view_.runway.label.c_str())
                           : QString("no runway ahead");
}

void CTopView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(24, 48, 32));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignTop | Qt::AlignLeft, "Top view");
    if (!view_.hasRunway) {
        p.drawText(rect(), Qt::AlignCenter, RunwayText());
        return;
    }
    const TopScale s = Scale();
    QPointF a = s.ToScreen({0.0, -kRunwayWidthM / 2});
    QPointF b = s.ToScreen({view_.runway.lengthM, kRunwayWidthM / 2});
    p.fillRect(QRectF(a, b).normalized(), QColor(70, 70, 70));
    p.setPen(QPen(QColor(230, 230, 230), 1, Qt::DashLine));
    p.drawLine(s.ToScreen({s.alongMinM, 0.0}), s.ToScreen({s.alongMaxM, 0.0}));
    p.setPen(Qt::white);
    p.drawText(s.ToScreen({0.0, 0.0}) + QPointF(-12, 16), RunwayText());

    QPainterPath path;
    for (const TrackPoint& t : view_.track) {
        QPointF q = s.ToScreen(RunwayPoint(view_, t.latitude, t.longitude));
        path.elementCount() == 0 ? path.moveTo(q) : path.lineTo(q);
    }
    p.setPen(QPen(QColor(255, 200, 40), 2));
    p.drawPath(path);
    p.setBrush(QColor(255, 80, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(AircraftAt(), 5, 5);
    p.setPen(Qt::white);
    p.drawText(
        rect().adjusted(6, 4, -6, -4), Qt::AlignBottom | Qt::AlignLeft,
        QString("across the centre line: %1 times the scale along it").arg(s.Stretch(), 0, 'f', 0));
}

} // namespace simulator::window
