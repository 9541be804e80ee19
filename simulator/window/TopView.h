// The runway and the aircraft's track seen from above, the landing direction pointing up.
#pragma once

#include "simulator/FlightDriver.h"

#include <QWidget>

namespace vreksim {

class CTopView : public QWidget {
public:
    explicit CTopView(QWidget* parent = nullptr);
    void Show(const FlightView& view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FlightView view_;
};

} // namespace vreksim
