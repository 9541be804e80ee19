// The runway and the aircraft's track seen from above, the landing direction pointing up.
#pragma once

#include "simulator/AircraftSource.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace simulator::window {

// The top view's scale: metres along the runway up the screen, to the right of the centre line
// across it, stretched so a small offset from the centre line can be seen.
struct TopScale {
    QRectF plot; // pixels
    double alongMinM = 0.0;
    double alongMaxM = 0.0;
    double crossMaxM = 0.0;

    QPointF ToScreen(QPointF runwayPointM) const;
    double Stretch() const; // pixels per metre across over pixels per metre along
};

class CTopView : public QWidget {
public:
    explicit CTopView(QWidget* parent = nullptr);
    void Show(const SourceView& view);

    // The scale of the view shown now, taking in the runway, the whole track and the aircraft.
    TopScale Scale() const;
    // Where the aircraft is drawn.
    QPointF AircraftAt() const;
    // What the view writes of the runway: its label at its threshold, or that there is none.
    QString RunwayText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SourceView view_;
};

} // namespace simulator::window
