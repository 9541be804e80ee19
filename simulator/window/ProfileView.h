// The vertical profile of the approach: the height flown against the 3-degree path.
#pragma once

#include "simulator/FlightDriver.h"

#include <QWidget>

namespace vreksim {

class CProfileView : public QWidget {
public:
    explicit CProfileView(QWidget* parent = nullptr);
    void Show(const FlightView& view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FlightView view_;
};

} // namespace vreksim
