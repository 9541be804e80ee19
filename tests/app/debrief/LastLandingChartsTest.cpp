// The last landing's tab as the pilot sees it, read back from the charts' own series: a known
// approach crosses the gates where its path puts them, the gate and touchdown markers sit where
// the record says, and the time charts run from the placement to the stop.
#include "app/debrief/ChartView.h"
#include "app/debrief/DebriefWnd.h"
#include "app/debrief/LandingCharts.h"
#include "tests/app/debrief/KnownApproach.h"
#include "tests/support/TempFolder.h"

#include <QAreaSeries>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <QXYSeries>
#include <gtest/gtest.h>

namespace {

using debrieftest::KnownApproach;
using debrieftest::PathHeightFt;

// One frame at 120 knots is 3.4 ft: a crossing read from the samples lies within it.
constexpr double kFrameFt = 3.5;

// Null when the chart is missing, when it has no series of that name, or when the series is not
// made of x and y points, as an area series is not. The tests assert on the result before reading
// points from it in most places.
const QXYSeries* Series(const CDebriefWnd& window, const char* chart, const char* name) {
    const auto* view = window.findChild<CDebriefChartView*>(QString::fromLatin1(chart));
    if (view == nullptr) {
        return nullptr;
    }
    for (QAbstractSeries* series : view->chart()->series()) {
        if (series->name() == QLatin1String(name)) {
            return qobject_cast<QXYSeries*>(series);
        }
    }
    return nullptr;
}

// Copies the series into the point type that debrief::ProfileCrossing takes; `series` must not be
// null.
std::vector<debrief::ChartPoint> Points(const QXYSeries* series) {
    std::vector<debrief::ChartPoint> points;
    for (const QPointF& p : series->points()) {
        points.push_back({p.x(), p.y()});
    }
    return points;
}

// Files the landing under test second, after one at another runway, so it has id 2 and is the
// latest. The tests compare what the window read back from the logbook with the `landing` kept in
// memory, so a value lost on the way through the file shows up as a difference.
class LastLandingCharts : public ::testing::Test {
protected:
    LastLandingCharts() {
        EXPECT_TRUE(debrieftest::WriteLogbook(path, {KnownApproach(1), landing}));
        window.Load(path);
    }

    vrektest::TempFolder folder;
    const std::string path = folder.File("logbook.sqlite").string();
    // Built before the constructor's body runs, which writes it to the logbook.
    const logbook::LogbookLanding landing = KnownApproach(0);
    CDebriefWnd window;
};

TEST_F(LastLandingCharts, TheProfileCrossesEachGateWhereThePathPutsIt) {
    const QXYSeries* height = Series(window, "Profile", "Height");
    ASSERT_NE(height, nullptr);
    const std::vector<debrief::ChartPoint> profile = Points(height);
    // One point per sample: the chart neither thins nor cuts the flight.
    ASSERT_EQ(profile.size(), landing.record.samples.size());
    for (const double gate : debrief::kProfileGatesFt) {
        const std::optional<double> crossing = debrief::ProfileCrossing(profile, gate);
        ASSERT_TRUE(crossing) << gate;
        // Where the path is `gate` feet high: its distance before the aiming point.
        const double expected = 1000.0 - gate / std::tan(3.0 * M_PI / 180.0);
        // For the 500 ft gate, 500 / tan 3° is about 9541 ft, so the crossing is expected near
        // -8541, that is 8541 ft before the threshold.
        EXPECT_NEAR(*crossing, expected, kFrameFt) << gate;
        // The path falls about 0.18 ft over one frame's 3.5 ft, so half a foot is ample.
        EXPECT_NEAR(PathHeightFt(*crossing), gate, 0.5) << gate;
        // The gate lines are named by whole feet, such as "500 ft"; the conversion to int keeps
        // decimals out of the name.
        const QXYSeries* line =
            Series(window, "Profile", (std::to_string(int(gate)) + " ft").c_str());
        ASSERT_NE(line, nullptr) << gate;
        EXPECT_DOUBLE_EQ(line->at(0).y(), gate);
    }
    const QXYSeries* gates = Series(window, "Profile", "Gates reached");
    ASSERT_NE(gates, nullptr);
    // Two markers, in the order the descent meets them: 1000 ft first, then 500 ft.
    ASSERT_EQ(gates->count(), 2);
    EXPECT_NEAR(gates->at(0).x(), *debrief::ProfileCrossing(profile, 1000.0), kFrameFt);
    EXPECT_NEAR(gates->at(1).x(), *debrief::ProfileCrossing(profile, 500.0), kFrameFt);
    const QXYSeries* path3 = Series(window, "Profile", "3-degree path");
    ASSERT_NE(path3, nullptr);
    // The first point may lie at any distance as long as it is on the slope; the second has to be
    // the aiming point, at height zero.
    EXPECT_NEAR(path3->at(0).y(), PathHeightFt(path3->at(0).x()), 1e-6);
    EXPECT_DOUBLE_EQ(path3->at(1).x(), 1000.0);
    EXPECT_DOUBLE_EQ(path3->at(1).y(), 0.0);
}

TEST_F(LastLandingCharts, TheTopViewMarksTheTouchdownWhereTheRecordSays) {
    const analysis::ContactPoint& touchdown = landing.record.measures.touchdown;
    // Both figures are optional and are dereferenced from here on, so the test stops if either is
    // absent.
    ASSERT_TRUE(touchdown.pastThresholdFt && touchdown.rightOfCentreFt);
    // Contact falls on a sample, not exactly on the aiming point, hence the tolerance of one
    // frame.
    EXPECT_NEAR(*touchdown.pastThresholdFt, 1000.0, kFrameFt);
    EXPECT_NEAR(*touchdown.rightOfCentreFt, debrieftest::kRightFt, 0.1);
    for (const char* chart : {"Top view", "Profile"}) {
        const QXYSeries* marker = Series(window, chart, "Touchdown");
        ASSERT_NE(marker, nullptr) << chart;
        ASSERT_EQ(marker->count(), 1) << chart;
        // The marker has to repeat the recorded figure itself, so this is compared without the
        // frame's tolerance.
        EXPECT_DOUBLE_EQ(marker->at(0).x(), *touchdown.pastThresholdFt) << chart;
    }
    EXPECT_DOUBLE_EQ(Series(window, "Top view", "Touchdown")->at(0).y(),
                     *touchdown.rightOfCentreFt);
    const QXYSeries* track = Series(window, "Top view", "Track");
    ASSERT_NE(track, nullptr);
    // Distances along the runway count from the threshold, so the approach begins at a negative x.
    EXPECT_NEAR(track->at(0).x(), -21000.0, 0.5);
    EXPECT_NEAR(track->at(0).y(), debrieftest::kRightFt, 0.1);
    const QXYSeries* runway = Series(window, "Top view", "Runway");
    ASSERT_NE(runway, nullptr);
    EXPECT_DOUBLE_EQ(runway->at(1).x(), landing.record.runway->lengthFt);
    const QXYSeries* centre = Series(window, "Top view", "Extended centre line");
    ASSERT_NE(centre, nullptr);
    // The centre line must reach back at least as far as the track, or the start of the approach
    // would have nothing to be judged against.
    EXPECT_LE(centre->at(0).x(), track->at(0).x());

    const auto* view = window.findChild<CDebriefChartView*>(QStringLiteral("Top view"));
    // Series() would return null for this one, since an area series is bounded by two line series
    // instead of having points of its own. The bounds are therefore read through upperSeries and
    // lowerSeries.
    const QAreaSeries* zone = nullptr;
    for (QAbstractSeries* series : view->chart()->series()) {
        zone = series->name() == QLatin1String("Touchdown zone")
                   ? qobject_cast<QAreaSeries*>(series)
                   : zone;
    }
    ASSERT_NE(zone, nullptr);
    EXPECT_DOUBLE_EQ(zone->upperSeries()->at(0).x(), 0.0);
    EXPECT_DOUBLE_EQ(zone->upperSeries()->at(1).x(), 3000.0);
    // Equal and opposite y values put the zone evenly about the centre line.
    EXPECT_DOUBLE_EQ(zone->upperSeries()->at(1).y(), -zone->lowerSeries()->at(1).y());
}

TEST_F(LastLandingCharts, TheTimeChartsRunFromThePlacementToTheStop) {
    // The charts count time from zero at the first sample, so their last x is this difference and
    // not the last sample's own time.
    const double seconds =
        landing.record.samples.back().timeS - landing.record.samples.front().timeS;
    struct Case {
        const char* chart;
        double onTheApproach; // the value at the first sample
    };
    const Case cases[] = {
        {"Vertical speed", landing.record.samples.front().verticalSpeedFpm},
        {"Airspeed", 120.0},
        {"Pitch", debrieftest::kNoseUpDeg}, // nose up shown positive
        {"Bank", 0.0},
    };
    // 202.5 ft/s times 60 times tan 3° is about 637 ft/min, negative because the height falls.
    // This ties the sample used as the expected value to the known path.
    EXPECT_NEAR(cases[0].onTheApproach, -637.0, 1.0);
    for (const Case& c : cases) {
        // In these four charts the series has the same name as its chart.
        const QXYSeries* series = Series(window, c.chart, c.chart);
        ASSERT_NE(series, nullptr) << c.chart;
        ASSERT_EQ(series->count(), static_cast<qsizetype>(landing.record.samples.size()))
            << c.chart;
        EXPECT_DOUBLE_EQ(series->at(0).x(), 0.0) << c.chart;
        EXPECT_DOUBLE_EQ(series->at(series->count() - 1).x(), seconds) << c.chart;
        EXPECT_NEAR(series->at(0).y(), c.onTheApproach, 1e-9) << c.chart;
    }
}

TEST_F(LastLandingCharts, TheLatestLandingIsShownWithItsMeasures) {
    const auto* title = window.findChild<QLabel*>(QStringLiteral("landing title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->text().startsWith(QStringLiteral("Landing 2, ")));
    EXPECT_TRUE(title->text().contains(QStringLiteral("KSEA 16L, 8 NM, vrek-sim")));
    const auto* table = window.findChild<QTableWidget*>(QStringLiteral("measures"));
    ASSERT_NE(table, nullptr);
    // Looking up a label the table lacks gives an empty string, so a missing row fails its
    // comparison below instead of crashing the test.
    std::map<QString, QString> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        rows[table->item(row, 0)->text()] = table->item(row, 1)->text();
    }
    EXPECT_EQ(rows[QStringLiteral("Time")], QStringLiteral("10 : 20 : 30"));
    // "v1" and "v3" are the values KnownApproach gave rows 1 and 3, so this also checks that each
    // stays beside its own label. The unit goes between value and grade where the row has one.
    EXPECT_EQ(rows[QStringLiteral("Vertical Speed")], QStringLiteral("v1 feet/min (Great!)"));
    EXPECT_EQ(rows[QStringLiteral("Centerline Deviation")], QStringLiteral("v3 (Great!)"));
    const analysis::LandingMeasures& m = landing.record.measures;
    EXPECT_EQ(rows[QStringLiteral("Touchdown rate")],
              QString::number(m.fittedRateFpm, 'f', 1) + QStringLiteral(" ft/min"));
    EXPECT_EQ(rows[QStringLiteral("Right of the centre line")], QStringLiteral("12.0 ft"));
    EXPECT_EQ(rows[QStringLiteral("In the touchdown zone")], QStringLiteral("yes"));
    // Leaves the last digit open: the path sinks at about 637 ft/min, and anything from 630 to 639
    // passes.
    EXPECT_TRUE(rows[QStringLiteral("500 ft gate")].startsWith(QStringLiteral("stable, sink 63")));
    EXPECT_EQ(window.Status().left(9), QStringLiteral("2 landing"));
}

// Only the runway is removed; the measures were worked out before that and stay in the record. The
// profile and the top view are laid out along a runway and so stay empty, while the airspeed needs
// nothing but the samples.
TEST(LastLandingWithoutRunway, SaysSoAndStillDrawsTheTimes) {
    vrektest::TempFolder folder;
    const std::string path = folder.File("logbook.sqlite").string();
    logbook::LogbookLanding landing = KnownApproach(0);
    landing.record.runway.reset();
    ASSERT_TRUE(debrieftest::WriteLogbook(path, {landing}));
    CDebriefWnd window;
    window.Load(path);
    for (const char* chart : {"Profile", "Top view"}) {
        const auto* view = window.findChild<CDebriefChartView*>(QString::fromLatin1(chart));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->chart()->series().isEmpty()) << chart;
        EXPECT_TRUE(view->chart()->title().endsWith(QStringLiteral("(no runway was armed)")));
    }
    const auto* airspeed = window.findChild<CDebriefChartView*>(QStringLiteral("Airspeed"));
    ASSERT_EQ(airspeed->chart()->series().size(), 1);
}

// The folder exists but no logbook was written in it, so loading has to fail with a message.
TEST(DebriefWithoutLogbook, SaysWhyInTheWindow) {
    vrektest::TempFolder folder;
    const std::string path = folder.File("logbook.sqlite").string();
    CDebriefWnd window;
    window.Load(path);
    EXPECT_TRUE(window.Status().startsWith(QStringLiteral("Cannot read the logbook! [")))
        << window.Status().toStdString();
    EXPECT_FALSE(std::filesystem::exists(path)); // reading never makes one
}

} // namespace
