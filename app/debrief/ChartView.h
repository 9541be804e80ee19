// One chart of the debrief: a chart view whose context menu saves the chart as a PNG image of
// the size it is shown at.
#pragma once

#include <QChartView>
#include <QString>

class CDebriefChartView : public QChartView {
    Q_OBJECT
public:
    explicit CDebriefChartView(const QString& name, QWidget* parent = nullptr);

    // The chart as shown, written to `path`; false when the image could not be written.
    bool SavePng(const QString& path);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
