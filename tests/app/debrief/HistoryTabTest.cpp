// The history tab on a logbook of three landings at three runways: every landing in the table,
// the filters and the sorting, the trends of what is shown, and the exports (CSV of the
// selection, a chart as PNG).
#include "app/debrief/HistoryTab.h"

#include "app/debrief/ChartView.h"
#include "app/debrief/DebriefWnd.h"
#include "app/debrief/LastLandingTab.h"
#include "tests/app/debrief/KnownApproach.h"
#include "tests/support/TempFolder.h"

#include <QComboBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QXYSeries>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using debrief::FilterColumn;

// Reads the bytes unchanged, with no line-end translation. A file that cannot be opened gives an
// empty string, which the callers then notice as too few lines.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A separator ends a part rather than starting one: "a\nb\n" gives two parts, not three, so a
// file's final line end adds no empty line. An empty field in the middle is kept ("a,,b" gives
// three), but one after the last separator is dropped. Quotes have no meaning here.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

// Gives each test its own logbook, already loaded into a debrief window that is not shown unless
// the test shows it. The landings get ids 1 to 3 in the order they are written, so
// KnownApproach(n) becomes landing n + 1.
class HistoryTab : public ::testing::Test {
protected:
    HistoryTab() {
        std::vector<logbook::LogbookLanding> landings;
        // These replace the rates measured from the samples, which would be alike for three
        // identical flights. Their order differs from the id order, so a sort by rate can be told
        // from no sort: descending gives landings 3, 1, 2.
        const double rates[] = {300.0, 150.0, 450.0};
        for (int n = 0; n < 3; ++n) {
            landings.push_back(debrieftest::KnownApproach(n));
            landings.back().record.measures.fittedRateFpm = rates[n];
        }
        // A constructor cannot use the ASSERT macros, which return on failure, so a logbook that
        // was not written is only noted here and the tests still run.
        EXPECT_TRUE(debrieftest::WriteLogbook(path, landings));
        window.Load(path);
    }

    // The ids of the rows the table shows, top to bottom.
    std::vector<qlonglong> ShownIds() const {
        // Asks the model the table itself uses, so filtering and sorting show in the result. The
        // id is kept under Qt::UserRole in the first column.
        const QAbstractItemModel* model = history().Table()->model();
        std::vector<qlonglong> ids;
        for (int row = 0; row < model->rowCount(); ++row) {
            ids.push_back(model->data(model->index(row, 0), Qt::UserRole).toLongLong());
        }
        return ids;
    }

    // `chart` is the object name of a chart view and must exist in the window, as the pointer is
    // used unchecked. The names come in the order the series were added to the chart.
    std::vector<QString> TrendNames(const char* chart) const {
        std::vector<QString> names;
        const auto* view = window.findChild<CDebriefChartView*>(QString::fromLatin1(chart));
        for (const QAbstractSeries* series : view->chart()->series()) {
            names.push_back(series->name());
        }
        return names;
    }

    CHistoryTab& history() const { return *window.History(); }

    // The order of these members matters: `path` is made from `folder`, and `window` goes first on
    // destruction, while the folder that holds its logbook still exists.
    vrektest::TempFolder folder;
    const std::string path = folder.File("logbook.sqlite").string();
    CDebriefWnd window;
};

TEST_F(HistoryTab, ListsEveryLandingAndFiltersByEachColumn) {
    EXPECT_EQ(ShownIds(), (std::vector<qlonglong>{1, 2, 3}));
    struct Case {
        FilterColumn column;
        std::string text;
        std::vector<qlonglong> shown; // with every filter of the cases before it still set
    };
    // The filters combine, and an empty text lifts only its own column's. With "KSEA" and "34R"
    // set, clearing the airport still leaves landing 2, because the runway filter holds. Near the
    // end "KSEA" meets "FlightGear", which belongs only to landing 3 at EDDF, so nothing is shown
    // until the simulator filter goes.
    const Case cases[] = {
        {FilterColumn::Airport, "KSEA", {1, 2}}, {FilterColumn::Runway, "34R", {2}},
        {FilterColumn::Airport, "", {2}},        {FilterColumn::Runway, "", {1, 2, 3}},
        {FilterColumn::Pattern, "8 NM", {1, 3}}, {FilterColumn::Simulator, "FlightGear", {3}},
        {FilterColumn::Airport, "KSEA", {}},     {FilterColumn::Pattern, "", {}},
        {FilterColumn::Simulator, "", {1, 2}},
    };
    for (const Case& c : cases) {
        history().SetFilter(c.column, c.text);
        EXPECT_EQ(ShownIds(), c.shown) << c.text;
    }
    const auto* airports = window.findChild<QComboBox*>(QStringLiteral("All airports"));
    ASSERT_NE(airports, nullptr);
    // The entry at index 0 comes before the two airports, and KSEA is listed once although two
    // landings were made there. EDDF precedes it despite being filed last.
    ASSERT_EQ(airports->count(), 3);
    EXPECT_EQ(airports->itemText(1), QStringLiteral("EDDF"));
    // The last airport filter set above was never lifted, so the box must have followed SetFilter.
    EXPECT_EQ(airports->currentText(), QStringLiteral("KSEA"));
}

TEST_F(HistoryTab, SortsByTheFiguresAsNumbers) {
    history().Table()->sortByColumn(6, Qt::DescendingOrder); // the touchdown rate
    EXPECT_EQ(ShownIds(), (std::vector<qlonglong>{3, 1, 2}));
    history().Table()->sortByColumn(6, Qt::AscendingOrder);
    EXPECT_EQ(ShownIds(), (std::vector<qlonglong>{2, 1, 3}));
    const QAbstractItemModel* model = history().Table()->model();
    EXPECT_EQ(model->data(model->index(0, 6), Qt::DisplayRole).toString(), QStringLiteral("150.0"));
}

TEST_F(HistoryTab, ADoubleClickedLandingIsShownInTheFirstTab) {
    // Starts from the history tab so that the switch to the other tab can be seen.
    window.Tabs()->setCurrentWidget(window.History());
    history().Table()->sortByColumn(6, Qt::DescendingOrder);
    const QAbstractItemModel* model = history().Table()->model();
    // Row 2 counts in the sorted order, where the rates run 450, 300, 150. Taken as a position in
    // the logbook it would open landing 3 instead.
    emit history().Table()->doubleClicked(model->index(2, 3)); // the slowest: landing 2
    EXPECT_EQ(window.Tabs()->currentWidget(), static_cast<QWidget*>(window.LastLanding()));
    const auto* title = window.findChild<QLabel*>(QStringLiteral("landing title"));
    EXPECT_TRUE(title->text().startsWith(QStringLiteral("Landing 2, ")))
        << title->text().toStdString();
}

TEST_F(HistoryTab, TrendsFollowTheFilterOneLinePerRunwayAndPattern) {
    // The three landings differ in runway, so each gets a line of its own.
    for (const char* chart : {"Touchdown rate", "Touchdown point", "Centre-line offset"}) {
        EXPECT_EQ(TrendNames(chart).size(), 3u) << chart;
    }
    history().SetFilter(FilterColumn::Airport, "KSEA");
    EXPECT_EQ(
        TrendNames("Touchdown rate"),
        (std::vector<QString>{QStringLiteral("KSEA 16L, 8 NM"), QStringLiteral("KSEA 34R, 4 NM")}));
    const auto* view = window.findChild<CDebriefChartView*>(QStringLiteral("Touchdown rate"));
    const auto* line = qobject_cast<const QXYSeries*>(view->chart()->series().at(1));
    ASSERT_EQ(line->count(), 1);
    // The x is 2 although the point is the only one on its line, so landings are not counted
    // afresh within a line. The y is the rate the fixture put in.
    EXPECT_EQ(line->at(0), QPointF(2.0, 150.0));
    const auto* offset = window.findChild<CDebriefChartView*>(QStringLiteral("Centre-line offset"));
    // The offset is measured from the flown samples, unlike the rate, so it needs a tolerance.
    EXPECT_NEAR(qobject_cast<const QXYSeries*>(offset->chart()->series().at(0))->at(0).y(),
                debrieftest::kRightFt, 0.1);
}

TEST_F(HistoryTab, ExportsTheSelectionOrEveryLandingShownAsCsv) {
    const std::string header =
        "id,time,simulator,airport,runway,pattern,touchdown_rate_fpm,past_threshold_ft,"
        "right_of_centre_ft,peak_g,bounces";
    QString error;
    const std::string all = folder.File("all.csv").string();
    // With nothing selected the export takes the rows shown: landings 1 and 3, which with the
    // header make three lines.
    history().SetFilter(FilterColumn::Pattern, "8 NM");
    ASSERT_TRUE(history().ExportCsv(QString::fromStdString(all), error)) << error.toStdString();
    std::vector<std::string> lines = Split(ReadText(all), '\n');
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], header);
    const std::vector<std::string> first = Split(lines[1], ',');
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(first[0], "1");
    EXPECT_EQ(first[1], "2027-01-02 00:10:00");
    EXPECT_EQ(first[3], "KSEA");
    EXPECT_EQ(first[6], "300.0");
    EXPECT_EQ(first[8], "12.0");
    EXPECT_EQ(Split(lines[2], ',')[2], "FlightGear");

    history().SetFilter(FilterColumn::Pattern, "");
    // Lifting the filter brings back three rows, so row 1 is landing 2, the only one at 34R. With
    // a selection, that row alone follows the header.
    history().Table()->selectRow(1);
    const std::string chosen = folder.File("chosen.csv").string();
    ASSERT_TRUE(history().ExportCsv(QString::fromStdString(chosen), error));
    lines = Split(ReadText(chosen), '\n');
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Split(lines[1], ',')[4], "34R");

    // The parent folder does not exist, so the export must fail, give a reason and leave no file
    // behind.
    const std::string nowhere = folder.File("no-such-folder/landings.csv").string();
    EXPECT_FALSE(history().ExportCsv(QString::fromStdString(nowhere), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(HistoryTab, SavesAChartAsAPngOfItsShownSize) {
    auto* view = window.findChild<CDebriefChartView*>(QStringLiteral("Touchdown rate"));
    ASSERT_NE(view, nullptr);
    // The chart gets its real size only once its tab is current and the window has been laid out
    // and exposed, so all of this comes before the size is read.
    window.Tabs()->setCurrentWidget(window.History());
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize shown = view->size();
    EXPECT_GT(shown.width(), view->minimumWidth()); // laid out by the window, not its least
    const std::string png = folder.File("rate.png").string();
    ASSERT_TRUE(view->SavePng(QString::fromStdString(png)));
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    // The image is in device pixels: at a ratio of 2, a view of 800 by 300 is saved as 1600 by
    // 600.
    EXPECT_EQ(image.size(), shown * view->devicePixelRatio());
    // Something is drawn: not one colour throughout.
    const QRgb corner = image.pixel(0, 0);
    // Compares every third pixel each way with the top left one and stops at the first that
    // differs.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; y += 3) {
        for (int x = 0; x < image.width() && !drawn; x += 3) {
            drawn = image.pixel(x, y) != corner;
        }
    }
    EXPECT_TRUE(drawn);
    EXPECT_FALSE(
        view->SavePng(QString::fromStdString(folder.File("no-such-folder/x.png").string())));
}

} // namespace
