// The debrief's first tab: one landing's profile, top view, time charts from the placement to
// the stop, and its measures as a table.
#pragma once

#include "logbook/LogbookLanding.h"

#include <QWidget>

class CDebriefChartView;
class QLabel;
class QTableWidget;

class CLastLandingTab : public QWidget {
    Q_OBJECT
public:
    explicit CLastLandingTab(QWidget* parent = nullptr);

    void ShowLanding(const logbook::LogbookLanding& landing);

private:
    void DrawProfile(const analysis::LandingRecord& record);
    void DrawTopView(const analysis::LandingRecord& record);
    void DrawTimeCharts(const analysis::LandingRecord& record);
    void FillMeasures(const logbook::LogbookLanding& landing);

    QLabel* m_title = nullptr;
    CDebriefChartView* m_profile = nullptr;
    CDebriefChartView* m_topView = nullptr;
    std::vector<CDebriefChartView*> m_timeCharts;
    QTableWidget* m_measures = nullptr;
};
