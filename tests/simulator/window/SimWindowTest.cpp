// vrek-sim's window over a real flight: what it shows mid-approach, the texts for their
// duration, and the hot key. Leaves a picture of itself in the build folder.
#include "simulator/window/SimWindow.h"

#include "simulator/Options.h"
#include "simulator/SourceFrame.h"
#include "simulator/flight/FlightDriver.h"
#include "simulator/window/InstrumentPanel.h"
#include "simulator/window/ProfileView.h"
#include "simulator/window/TextTicker.h"
#include "simulator/window/TopView.h"
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace simulator::window {
namespace {

// Tests write into world_ as a client would, Fly advances frames through step_, and the window
// reads the result through bridge_. Members are declared in dependency order, so on destruction
// the bridge goes first, then the frame, the driver and the world they were built on.
class SimWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        runways_ = folder_.Write("r4.csv", flight::testing::kFixtureRunways);
        setup_.runwaysPath = runways_.string();
        setup_.seed = 2;
        StartDriver();
    }
    // A test that changes setup_ must call this again, since the driver is built from it. The
    // bridge is pointed at the new state last, because replacing step_ destroys the state it
    // pointed to before. world_ is not reset here.
    void StartDriver() {
        driver_ = std::make_unique<flight::FlightDriver>(log_, setup_);
        step_ = std::make_unique<SourceFrame>(world_, *driver_, log_);
        bridge_.SetState(&step_->State());
    }
    // The state belongs to step_, so the bridge lets go of it before the members are destroyed.
    void TearDown() override { bridge_.SetState(nullptr); }

    void PlaceAtFourMiles() {
        // The result is dereferenced unchecked, so the fixture record must have a start position
        // for this pattern.
        StartPosition s = *StartPositionFor(flight::testing::FixtureRecord(0), Pattern4NM);
        world_.placement = {s.Latitude, s.Longitude, s.Altitude, s.Pitch,
                            s.Bank,     s.Heading,   s.OnGround, s.Airspeed};
        ++world_.placements;
        world_.weather.metar = flight::testing::kCrosswindMetar;
    }
    // Advances frame by frame without waiting in the loop, so long flights need not take real
    // time. A fractional number of frames is rounded up, because the loop runs while i is below
    // the product.
    void Fly(double seconds) {
        for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
            step_->Advance();
        }
    }

    vrektest::TempFolder folder_;
    std::filesystem::path runways_;
    flight::FlightSetup setup_;
    // Must stay above log_: members are initialised in declaration order, and log_ takes this
    // stream.
    std::FILE* devNull_ = std::fopen("/dev/null", "w");
    EventLog log_{devNull_};
    server::SimWorld world_;
    std::unique_ptr<flight::FlightDriver> driver_;
    std::unique_ptr<SourceFrame> step_;
    UiBridge bridge_;
};

TEST_F(SimWindowTest, ShowsTheFlightMidApproach) {
    PlaceAtFourMiles();
    Fly(60.0);
    // Pushed only after the first 60 seconds, because its 45 seconds would have run out during
    // them. The further second of flight lets the frames take it up.
    world_.texts.push_back({"<Vrek Landing Report> Vertical Speed : 150 ft/min", 45.0});
    Fly(1.0);
    CSimWindow window(bridge_);
    window.Refresh();
    // A reference to the live aircraft, not a copy. It matches what the window read because
    // nothing is flown between Refresh and the comparisons below.
    const ServedAircraft& a = world_.aircraft;
    ASSERT_FALSE(a.simOnGround);
    CInstrumentPanel* i = window.Instruments();
    // Zero decimals means rounding, not cutting: 139.6 is expected as "140 kt".
    EXPECT_EQ(i->Reading("IAS"), QString("%1 kt").arg(a.airspeedIndicated, 0, 'f', 0));
    EXPECT_EQ(i->Reading("AGL"), QString("%1 ft").arg(a.altitude - a.groundAltitude, 0, 'f', 0));
    EXPECT_EQ(i->Reading("VS"), QString("%1 ft/min").arg(a.verticalSpeed, 0, 'f', 0));
    EXPECT_TRUE(i->Reading("PITCH").endsWith("up") || i->Reading("PITCH").endsWith("down"));
    EXPECT_EQ(i->Reading("PILOT"), "smooth - approach");
    EXPECT_EQ(window.MetarText(), QString("METAR: ") + flight::testing::kCrosswindMetar);
    EXPECT_EQ(window.Ticker()->Texts().size(), 1);

    window.resize(960, 720);
    window.show();
    for (int refresh = 0; refresh < 120; ++refresh) { // the text scrolls in
        window.Refresh();
    }
    // Lets pending layout and paint events run before the picture is taken. The picture is written
    // only when VREK_BUILD_DIR is set, so the test also runs without it.
    QApplication::processEvents();
    if (const char* build = std::getenv("VREK_BUILD_DIR")) {
        window.grab().save(QString(build) + "/vrek-sim-window.png");
    }
}

TEST_F(SimWindowTest, WhatAClientWritesIsShownAsPlainTextNeverAsMarkup) {
    const std::string markup = "<h1><font color=red>RKSI</font></h1> 00000KT <b>10SM</b>";
    world_.weather.metar = markup;
    world_.texts.push_back({"<i>report</i> <img src=x>", 45.0});
    setup_.note = "<b>note</b>";
    // The note is part of the setup, so it needs a new driver. The METAR is written once more
    // afterwards, so the check does not depend on what the restart does to world_.
    StartDriver();
    world_.weather.metar = markup;
    Fly(1.0);
    CSimWindow window(bridge_);
    window.show();
    window.Refresh();
    EXPECT_EQ(window.MetarText(), QString("METAR: ") + markup.c_str());
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    // Without this, a window with no labels would pass the loop below without checking anything.
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        // QLabel's default format is AutoText, which renders text that looks like HTML. Each label
        // must therefore be set to plain text, including those that show no client text today.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST_F(SimWindowTest, ARateOtherThanOneIsSaidOnTheWindow) {
    struct Case {
        double rate;
        bool shown;
    } cases[] = {{10.0, true}, {1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        setup_.note = RateNote(c.rate);
        StartDriver();
        // Built inside the loop so that it is gone before the next round replaces the state it
        // reads.
        CSimWindow window(bridge_);
        window.show();
        window.Refresh();
        // isVisible also depends on the parent being shown, so without window.show() the case for
        // rate 10 would fail.
        EXPECT_EQ(window.Note()->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(window.Note()->text().contains("Flare Distance reads 1/10 of the truth"))
                << window.Note()->text().toStdString();
            // A visible label can still be squeezed to nothing by the layout, hence the check on
            // its height.
            EXPECT_GT(window.Note()->height(), 0);
        }
    }
}

TEST_F(SimWindowTest, TheTopViewKeepsItsWidthWhateverThePilotSays) {
    CSimWindow window(bridge_);
    window.resize(960, 720);
    window.show();
    std::vector<int> widths;
    for (const char* style : {"smooth", "goaround", "a pilot style with a very long name indeed"}) {
        // A copy of the view, changed here and handed straight to the instruments, so any style
        // text can be tried without flying it.
        SourceView view = step_->State().View();
        view.style = style;
        view.phase = "go-around";
        window.Instruments()->Show(view);
        // Forces the layout to be worked out now; otherwise width() could still be the one from
        // before the text changed.
        window.layout()->activate();
        QApplication::processEvents();
        widths.push_back(window.Top()->width());
        EXPECT_EQ(window.Instruments()->Reading("PILOT"), QString(style) + " - go-around");
    }
    // Compares every width with the first one. The check below it keeps equal but uselessly narrow
    // widths from passing.
    EXPECT_EQ(widths, std::vector<int>(widths.size(), widths.front()));
    EXPECT_GT(widths.front(), 600);
}

TEST_F(SimWindowTest, AGoAroundStaysInsideBothViews) {
    setup_.style = world::PilotStyle::GoAround;
    StartDriver();
    PlaceAtFourMiles();
    CSimWindow window(bridge_);
    window.resize(960, 720);
    window.show();
    // Twelve legs of 20 seconds, 240 in all; the traced number is the time before the leg.
    // Checking after each leg catches a view that leaves its bounds only for part of the flight.
    for (int seconds = 0; seconds < 240; seconds += 20) {
        SCOPED_TRACE(seconds);
        Fly(20.0);
        window.Refresh();
        QApplication::processEvents();
        ProfileScale profile = window.Profile()->Scale();
        std::vector<QPointF> trace = window.Profile()->TraceAt();
        ASSERT_FALSE(trace.empty());
        for (const QPointF& q : trace) {
            // The trace may overstep the plot by half a pixel on each side, while the aircraft
            // itself, checked below, gets no such margin.
            ASSERT_TRUE(profile.plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(q))
                << q.x() << ", " << q.y();
        }
        EXPECT_TRUE(profile.plot.contains(window.Profile()->AircraftAt()));
        EXPECT_TRUE(window.Top()->Scale().plot.contains(window.Top()->AircraftAt()));
    }
    // Together with the height above 1000 ft, this shows that the go-around was really flown; a
    // plain landing would not have put the views to the test.
    EXPECT_EQ(window.Instruments()->Reading("PILOT"), "goaround - go-around");
    EXPECT_GT(world_.aircraft.altitude - world_.aircraft.groundAltitude, 1000.0);
}

// The ends of the runway lie at 20 and 60 ft, so the ground is flat at 40 ft: the wheels stand
// on the runway, not 25 ft above the threshold's elevation.
TEST_F(SimWindowTest, AnAircraftOnTheThresholdIsDrawnAtTheThreshold) {
    // Replaces the fixture's runways before StartDriver builds a driver on them. The temporary
    // stream closes at the end of the statement, so the file is complete by then.
    std::ofstream(runways_) << "TEST,0360,37.000000,127.000000,20,8.0,0,110.30,0,-8.0\n"
                               "TEST,0180,37.026998,127.000000,60,188.0,0,0,0,-8.0\n";
    setup_.style = world::PilotStyle::Manual;
    StartDriver();
    // Latitude and longitude are those of the first runway end, and 40 ft is the ground height
    // there. The last two values say on the ground and at no airspeed.
    world_.placement = {37.0, 127.0, 40.0, 0.0, 0.0, 0.0, 1, 0};
    ++world_.placements;
    Fly(1.0);
    CSimWindow window(bridge_);
    window.resize(960, 720);
    window.show();
    window.Refresh();
    QApplication::processEvents();
    ASSERT_TRUE(world_.aircraft.simOnGround);
    QPointF profile = window.Profile()->AircraftAt() - window.Profile()->Scale().ToScreen(0, 0);
    // Manhattan length adds both offsets, so 0.3 px across and 0.3 px down make 0.6 and fail.
    EXPECT_LT(profile.manhattanLength(), 0.5) << profile.x() << ", " << profile.y();
    QPointF top = window.Top()->AircraftAt() - window.Top()->Scale().ToScreen({0.0, 0.0});
    EXPECT_LT(top.manhattanLength(), 0.5) << top.x() << ", " << top.y();
}

TEST_F(SimWindowTest, TextsScrollForTheirDurationOnly) {
    world_.texts.push_back({"short", 2.0});
    world_.texts.push_back({"long", 45.0});
    CSimWindow window(bridge_);
    Fly(1.0);
    window.Refresh();
    EXPECT_EQ(window.Ticker()->Texts(), (QStringList{"short", "long"}));
    // Now 2.5 seconds have been flown, past the 2 seconds of "short". The last leg brings the
    // total to 47.5, past the 45 of "long".
    Fly(1.5);
    window.Refresh();
    EXPECT_EQ(window.Ticker()->Texts(), QStringList{"long"});
    Fly(45.0);
    window.Refresh();
    EXPECT_TRUE(window.Ticker()->Texts().isEmpty());
}

TEST_F(SimWindowTest, CtrlShiftAIsTheHotKeyInput) {
    CSimWindow window(bridge_);
    window.show();
    QApplication::processEvents();
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // TakeKeys also empties the list, so the second check sees only what the press without Shift
    // added.
    EXPECT_EQ(bridge_.TakeKeys(), std::vector<std::string>{"ctrl+shift+A"});
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(bridge_.TakeKeys().empty());
}

TEST_F(SimWindowTest, ClosingTheWindowQuitsTheSimulator) {
    CSimWindow window(bridge_);
    window.show();
    window.close();
    EXPECT_TRUE(bridge_.QuitRequested());
}

} // namespace
} // namespace simulator::window
