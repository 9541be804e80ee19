// vrek-sim's window over a real flight: what it shows mid-approach, the texts for their
// duration, and the hot key. Leaves a picture of itself in the build folder.
#include "simulator/window/SimWindow.h"

#include "simulator/window/InstrumentPanel.h"
#include "simulator/window/TextTicker.h"
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vreksim {
namespace {

class SimWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        runways_ = std::filesystem::temp_directory_path() / "vrek-window-r4.csv";
        std::ofstream(runways_) << flight::testing::kFixtureRunways;
        FlightSetup setup;
        setup.runwaysPath = runways_.string();
        setup.seed = 2;
        driver_ = std::make_unique<FlightDriver>(world_, log_, setup);
        bridge_.SetDriver(driver_.get());
    }
    void TearDown() override {
        bridge_.SetDriver(nullptr);
        std::filesystem::remove(runways_);
    }

    void PlaceAtFourMiles() {
        StartPosition s = *StartPositionFor(flight::testing::FixtureRecord(0), Pattern4NM);
        world_.placement = {s.Latitude, s.Longitude, s.Altitude, s.Pitch,
                            s.Bank,     s.Heading,   s.OnGround, s.Airspeed};
        ++world_.placements;
        world_.weather.metar = flight::testing::kCrosswindMetar;
    }
    void Fly(double seconds) {
        for (int i = 0; i < seconds * flight::kFramesPerSecond; ++i) {
            driver_->Frame();
        }
    }

    std::filesystem::path runways_;
    std::FILE* devNull_ = std::fopen("/dev/null", "w");
    EventLog log_{devNull_};
    SimWorld world_;
    std::unique_ptr<FlightDriver> driver_;
    UiBridge bridge_;
};

TEST_F(SimWindowTest, ShowsTheFlightMidApproach) {
    PlaceAtFourMiles();
    Fly(60.0);
    world_.texts.push_back({"<Vrek Landing Report> Vertical Speed : 150 ft/min", 45.0});
    Fly(1.0);
    CSimWindow window(bridge_);
    window.Refresh();
    const AircraftState& a = world_.aircraft;
    ASSERT_FALSE(a.simOnGround);
    CInstrumentPanel* i = window.Instruments();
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
    QApplication::processEvents();
    if (const char* build = std::getenv("VREK_BUILD_DIR")) {
        window.grab().save(QString(build) + "/vrek-sim-window.png");
    }
}

TEST_F(SimWindowTest, TextsScrollForTheirDurationOnly) {
    world_.texts.push_back({"short", 2.0});
    world_.texts.push_back({"long", 45.0});
    CSimWindow window(bridge_);
    Fly(1.0);
    window.Refresh();
    EXPECT_EQ(window.Ticker()->Texts(), (QStringList{"short", "long"}));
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
} // namespace vreksim

int main(int argc, char** argv) {
    vrektest::PrivateHome home; // nothing of the user's reaches the window, nothing is left
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
