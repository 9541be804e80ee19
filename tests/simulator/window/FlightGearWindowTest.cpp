// vrek-sim's window following FlightGear (a fake fgfs on 127.0.0.1): the runway ahead from the
// runway file, the throttle and flaps fgfs reports, the profile drawn, and a legend of only the
// keys that work there.
#include "simulator/FrameLoop.h"
#include "simulator/SourceFrame.h"
#include "simulator/flightgear/FlightGearSource.h"
#include "simulator/window/HandLegend.h"
#include "simulator/window/InstrumentPanel.h"
#include "simulator/window/ProfileView.h"
#include "simulator/window/SimWindow.h"
#include "simulator/window/TopView.h"
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/simulator/flightgear/FakeProps.h"
#include "tests/simulator/flightgear/StreamLines.h"
#include "tests/simulator/server/LoggedEvents.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace simulator::window {
namespace {

using namespace std::chrono_literals;

// South of runway 36 of the fixture (37.0 N, 127.0 E, 20 ft) on its final, heading north.
std::map<std::string, std::string> OnFinal(double milesOut, double throttle, double flaps) {
    // A nautical mile is one minute of latitude, hence the division by 60, and 318 ft per mile is
    // a slope of about 3 degrees. At 3 miles out this gives latitude 36.95, 954 ft above the
    // ground and an altitude of 974 ft.
    return {{"/position/latitude-deg", std::to_string(37.0 - milesOut / 60.0)},
            {"/position/longitude-deg", "127.0"},
            {"/position/altitude-ft", std::to_string(20.0 + milesOut * 318.0)},
            {"/position/altitude-agl-ft", std::to_string(milesOut * 318.0)},
            {"/orientation/heading-deg", "0.5"},
            {"/orientation/heading-magnetic-deg", "8.5"},
            {"/velocities/airspeed-kt", "68"},
            {"/controls/engines/engine/throttle", std::to_string(throttle)},
            {"/surface-positions/flap-pos-norm", std::to_string(flaps)}};
}

// Joins the fake FlightGear ends, the real source, the frame step and the bridge the window reads
// from. A line passed to Serve goes through the stream to source_, then into the state through
// frame_; a window shows it after its next Refresh.
class FlightGearWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(std::nullopt); }
    void Start(std::optional<world::PilotStyle> pilot) {
        runways_ = folder_.Write("r4.csv", flight::testing::kFixtureRunways);
        source_ = std::make_unique<flightgear::FlightGearSource>(
            log_, flightgear::GatewaySetup{props_.port(), 0, runways_.string(), pilot});
        std::string error;
        // A failure here only leaves Start, but GoogleTest then skips the test body, so the
        // members still null below are not used there.
        ASSERT_TRUE(source_->Start(error)) << error;
        frame_ = std::make_unique<SourceFrame>(world_, *source_, log_);
        bridge_.SetState(&frame_->State());
        // The port is read from the log, so this can only come after the source has started.
        fg_ = std::make_unique<fgtest::FakeStream>(StreamPort());
    }
    // The bridge holds a plain pointer into frame_, so it is cleared before the fixture's members
    // are destroyed.
    void TearDown() override { bridge_.SetState(nullptr); }

    std::uint16_t StreamPort() {
        for (const nlohmann::json& e : events_.All()) {
            if (e.value("event", "") == "flightgear") {
                std::string stream = e.value("stream", "");
                return static_cast<std::uint16_t>(std::stoi(stream.substr(stream.find(':') + 1)));
            }
        }
        return 0;
    }
    bool Logged(const nlohmann::json& event) {
        const std::vector<nlohmann::json>& all = events_.All();
        // Compares whole events, so one with an extra field does not match.
        return std::find(all.begin(), all.end(), event) != all.end();
    }
    // Sends the lines one at a time, each once the one before was served, as fgfs's frames
    // come; the count served (each waited for at most 10 s).
    int Serve(const std::vector<std::map<std::string, std::string>>& lines) {
        int served = 0;
        for (const auto& values : lines) {
            fg_->Send(fgtest::Line(values) + "\n");
            bool taken = false;
            for (auto end = SourceClock::now() + 10s; !taken && SourceClock::now() < end;) {
                while (source_->FrameReady(SourceClock::now())) {
                    // Advance stands first so that it runs for every ready frame; the "or" keeps
                    // an earlier success when a later frame brings nothing new.
                    taken = frame_->Advance() || taken;
                }
                std::this_thread::sleep_for(2ms);
            }
            // A line that times out is left uncounted and the next is still sent, so callers
            // compare the result with the number of lines.
            served += taken ? 1 : 0;
        }
        return served;
    }

    vrektest::TempFolder folder_;
    std::filesystem::path runways_;
    fgtest::FakeProps props_;
    vrektest::LoggedEvents events_;
    EventLog& log_ = events_.Log();
    server::SimWorld world_;
    // Declared before frame_, which is built on *source_, so that the frame is destroyed first.
    std::unique_ptr<flightgear::FlightGearSource> source_;
    std::unique_ptr<SourceFrame> frame_;
    std::unique_ptr<fgtest::FakeStream> fg_;
    UiBridge bridge_;
};

TEST_F(FlightGearWindowTest, ShowsTheRunwayAheadAndTheThrottleAndFlapsFlightGearReports) {
    CSimWindow window(bridge_);
    window.Refresh();
    EXPECT_EQ(window.Instruments()->Reading("THRUST"), "-"); // nothing from fgfs yet
    EXPECT_EQ(window.Instruments()->Reading("FLAPS"), "-");

    std::vector<std::map<std::string, std::string>> lines;
    for (int i = 0; i < 10; ++i) {
        // The ten lines run from 3.0 to 2.1 miles out while the throttle rises from 0.50 to 0.59;
        // the last one gives the 59 % expected below.
        lines.push_back(OnFinal(3.0 - 0.1 * i, 0.5 + 0.01 * i, 0.5));
    }
    ASSERT_EQ(Serve(lines), 10);
    window.Refresh();
    EXPECT_EQ(window.Top()->RunwayText(), "36");
    EXPECT_EQ(window.Instruments()->Reading("THRUST"), "59 %");
    // The reported flap position is a fraction of full travel: 0.5 of three detents reads 1.5.
    EXPECT_EQ(window.Instruments()->Reading("FLAPS"), "1.5 of 3");
    EXPECT_FALSE(window.Profile()->TraceAt().empty());
    EXPECT_EQ(window.Instruments()->Reading("PILOT"), "flightgear");

    ASSERT_EQ(Serve({OnFinal(30.0, 0.0, 0.0)}), 1); // far beyond the localizer's reach
    window.Refresh();
    EXPECT_EQ(window.Top()->RunwayText(), "no runway ahead");
    EXPECT_EQ(window.Instruments()->Reading("THRUST"), "0 %");
    EXPECT_EQ(window.Instruments()->Reading("FLAPS"), "0.0 of 3");
}

TEST_F(FlightGearWindowTest, TheLegendNamesOnlyTheKeysThatWorkWithFlightGear) {
    ASSERT_EQ(Serve({OnFinal(2.0, 0.4, 1.0)}), 1);
    CSimWindow window(bridge_);
    window.Refresh();
    const QString legend = window.Legend()->Text();
    EXPECT_TRUE(legend.contains("Fly at FlightGear's own controls")) << legend.toStdString();
    EXPECT_TRUE(legend.contains("P pause the trainer's feed (FlightGear flies on)"));
    EXPECT_TRUE(legend.contains("Ctrl+Shift+A hot key"));
    EXPECT_FALSE(legend.contains("Fly by hand"));
    // The search is case-sensitive and includes the space, so "hot key" does not match but an
    // entry such as "H take over" would.
    EXPECT_FALSE(legend.contains("H "));
    EXPECT_EQ(window.Instruments()->Reading("ELEVATOR"), "-");
}

// A pilot program flies fgfs: H makes it let go of the controls at once, and the legend then
// names fgfs's own controls.
class FlightGearPilotWindowTest : public FlightGearWindowTest {
protected:
    // Replaces the base SetUp rather than adding to it, so only one source is started, this time
    // with a pilot.
    void SetUp() override { Start(world::PilotStyle::Smooth); }
};

TEST_F(FlightGearPilotWindowTest, HMakesThePilotProgramLetGo) {
    // The optional is dereferenced unchecked, so the fixture's first runway must yield a start
    // position.
    StartPosition s = *StartPositionFor(flight::testing::FixtureRecord(0), Pattern4NM);
    world_.placement = {s.Latitude, s.Longitude, s.Altitude, s.Pitch,
                        s.Bank,     s.Heading,   s.OnGround, s.Airspeed};
    // A placement takes two writes, the record and then the count, as when a client places the
    // aircraft.
    ++world_.placements;
    ASSERT_EQ(Serve({OnFinal(4.0, 0.3, 0.0)}), 1);
    CSimWindow window(bridge_);
    window.show();
    window.Refresh();
    EXPECT_TRUE(window.Legend()->Text().contains("H take over from the pilot, at FlightGear's "
                                                 "controls"))
        << window.Legend()->Text().toStdString();
    EXPECT_EQ(window.Top()->RunwayText(), "36"); // the placement's runway

    QTest::keyClick(&window, Qt::Key_H);
    // The key press only waits in the bridge, and Serve does not collect it. Without this call the
    // pilot would never hear of the H, and the line served next would change nothing in the
    // legend.
    TakeHandInput(bridge_, *source_, frame_->State());
    ASSERT_EQ(Serve({OnFinal(3.9, 0.3, 0.0)}), 1);
    window.Refresh();
    EXPECT_TRUE(window.Legend()->Text().contains("Fly at FlightGear's own controls"));
    EXPECT_TRUE(Logged({{"event", "pilot"}, {"phase", "waiting"}}));
}

} // namespace
} // namespace simulator::window
