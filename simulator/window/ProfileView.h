// The vertical profile of the approach: the height flown against the 3-degree path.
#pragma once

#include "simulator/AircraftSource.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

namespace simulator::window {

// The profile's scale: metres along the runway across the screen, feet of the wheels above
// the runway up it.
struct ProfileScale {
    QRectF plot; // pixels
    double alongMinM = 0.0;
    double alongMaxM = 0.0;
    double heightMinFt = 0.0;
    double heightMaxFt = 0.0;

    QPointF ToScreen(double alongM, double heightFt) const;
};

class CProfileView : public QWidget {
public:
    explicit CProfileView(QWidget* parent = nullptr);
    void Show(const SourceView& view);

    // The scale of the view shown now, taking in the runway, the whole track and the aircraft,
    // so a go-around stays inside the plot.
    ProfileScale Scale() const;
    // Where the track and the aircraft are drawn.
    std::vector<QPointF> TraceAt() const;
    QPointF AircraftAt() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SourceView view_;
};

} // namespace simulator::window
