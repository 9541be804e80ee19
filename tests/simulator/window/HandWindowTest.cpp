// vrek-sim's window flown by hand: each key moves its control (and the instruments show it),
// P pauses and resumes, the joystick's axes and buttons map to the controls. Leaves a picture
// of itself in the build folder.
#include "simulator/FrameLoop.h"
#include "simulator/SourceFrame.h"
#include "simulator/flight/FlightDriver.h"
#include "simulator/window/HandKeys.h"
#include "simulator/window/HandLegend.h"
#include "simulator/window/InstrumentPanel.h"
#include "simulator/window/JoystickMapping.h"
#include "simulator/window/SimWindow.h"
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace simulator::window {
namespace {

// Flies the built-in flight in the test's own thread, with frames stepped by hand instead of by a
// clock. A key press waits in the bridge, Frame passes it to the driver and flies one step, and
// Refresh brings the result into the instruments and legend, so a test has to go in that order to
// see a key's effect. TakeOverTest reuses the fixture with the automatic pilot at the controls.
// The joystick mapping needs none of this: it is checked as a function of two readings.
class HandWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(world::PilotStyle::Hand); }
    void Start(world::PilotStyle style) {
        runways_ = folder_.Write("r4.csv", flight::testing::kFixtureRunways);
        flight::FlightSetup setup;
        setup.runwaysPath = runways_.string();
        setup.style = style;
        driver_ = std::make_unique<flight::FlightDriver>(log_, setup);
        step_ = std::make_unique<SourceFrame>(world_, *driver_, log_);
        bridge_.SetState(&step_->State());
        StartPosition s = *StartPositionFor(flight::testing::FixtureRecord(0), Pattern4NM);
        world_.placement = {s.Latitude, s.Longitude, s.Altitude, s.Pitch,
                            s.Bank,     s.Heading,   s.OnGround, s.Airspeed};
        ++world_.placements;
        world_.weather.metar = flight::testing::kCalmMetar;
        // One step before the test begins, so the placement and the weather set above are already
        // taken when the first key arrives.
        step_->Advance();
    }
    // The bridge outlives no member it points to this way: its pointer into step_ is dropped while
    // step_ still exists.
    void TearDown() override { bridge_.SetState(nullptr); }

    // One frame as the server thread runs it: the window's inputs first.
    void Frame() {
        // Taking the inputs before the step lets a key act in the same frame; the other way round
        // its effect would show one frame late.
        TakeHandInput(bridge_, *driver_, step_->State());
        step_->Advance();
    }

    vrektest::TempFolder folder_;
    std::filesystem::path runways_;
    std::FILE* devNull_ = std::fopen("/dev/null", "w");
    EventLog log_{devNull_};
    server::SimWorld world_;
    // step_ is built on *driver_, so the driver is declared first and destroyed after it.
    std::unique_ptr<flight::FlightDriver> driver_;
    std::unique_ptr<SourceFrame> step_;
    UiBridge bridge_;
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The control's change after one press, or nothing for a key that flies nothing.
    std::function<double(const HandControls& after, const HandControls& before)> change;
    double expected;
};

// The cases run in this order on one aircraft with no reset, so their effects add up. Elevator,
// ailerons and throttle each go one step out and one step back and end where they began, while the
// flaps go up twice and so need to start at detent 2 or higher. The last two cases guard against
// keys that look alike: an 8 without the keypad modifier, and an arrow with Ctrl held.
const KeyCase kKeys[] = {
    {"up: nose down", Qt::Key_Up, Qt::NoModifier,
     [](auto& a, auto& b) { return a.elevator - b.elevator; }, -0.02},
    {"keypad 2: nose up", Qt::Key_2, Qt::KeypadModifier,
     [](auto& a, auto& b) { return a.elevator - b.elevator; }, 0.02},
    {"right: ailerons right", Qt::Key_Right, Qt::NoModifier,
     [](auto& a, auto& b) { return a.aileron - b.aileron; }, 0.05},
    {"keypad 4: ailerons left", Qt::Key_4, Qt::KeypadModifier,
     [](auto& a, auto& b) { return a.aileron - b.aileron; }, -0.05},
    {"page down: less power", Qt::Key_PageDown, Qt::NoModifier,
     [](auto& a, auto& b) { return a.throttle - b.throttle; }, -0.05},
    {"+: more power", Qt::Key_Plus, Qt::NoModifier,
     [](auto& a, auto& b) { return a.throttle - b.throttle; }, 0.05},
    {"[: flaps up a detent", Qt::Key_BracketLeft, Qt::NoModifier,
     [](auto& a, auto& b) { return double(a.flaps - b.flaps); }, -1.0},
    {"F6: flaps up a detent", Qt::Key_F6, Qt::NoModifier,
     [](auto& a, auto& b) { return double(a.flaps - b.flaps); }, -1.0},
    {"8 off the keypad flies nothing", Qt::Key_8, Qt::NoModifier,
     [](auto& a, auto& b) { return a.elevator - b.elevator; }, 0.0},
    {"ctrl+up flies nothing", Qt::Key_Up, Qt::ControlModifier,
     [](auto& a, auto& b) { return a.elevator - b.elevator; }, 0.0},
};

TEST_F(HandWindowTest, EachKeyMovesItsControlAndTheInstrumentsShowIt) {
    CSimWindow window(bridge_);
    window.show();
    QApplication::processEvents();
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        // Copied, because Frame changes the driver's controls and the case needs the values from
        // before the key.
        HandControls before = driver_->Hand();
        QTest::keyClick(&window, c.key, c.modifiers);
        Frame();
        EXPECT_NEAR(c.change(driver_->Hand(), before), c.expected, 1e-9);
    }
    window.Refresh();
    const HandControls& h = driver_->Hand();
    CInstrumentPanel* i = window.Instruments();
    // Nose down is negative in the controls but is shown as a positive number with the word
    // "down", hence the minus sign.
    EXPECT_EQ(i->Reading("ELEVATOR"), QString("%1 down").arg(-h.elevator, 0, 'f', 2));
    EXPECT_EQ(i->Reading("AILERON"), "centre"); // right once, left once
    // The lone percent sign has no digit after it, so arg leaves it as text.
    EXPECT_EQ(i->Reading("THROTTLE"), QString("%1 %").arg(h.throttle * 100.0, 0, 'f', 0));
    EXPECT_EQ(i->Reading("PILOT"), "hand");
}

TEST_F(HandWindowTest, TheBrakesAreOnWhileBIsHeld) {
    CSimWindow window(bridge_);
    window.show();
    // Press and release are sent apart with a frame between them; keyClick would queue both before
    // the frame, and the held state would not be seen.
    QTest::keyPress(&window, Qt::Key_B);
    Frame();
    EXPECT_EQ(driver_->Hand().brakes, 1.0);
    QTest::keyRelease(&window, Qt::Key_B);
    Frame();
    EXPECT_EQ(driver_->Hand().brakes, 0.0);
}

TEST_F(HandWindowTest, PPausesAndResumes) {
    CSimWindow window(bridge_);
    window.show();
    QTest::keyClick(&window, Qt::Key_P);
    Frame();
    ASSERT_TRUE(step_->State().Hold());
    double altitude = world_.aircraft.altitude;
    std::int64_t clock = world_.clockMs;
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    // Compared exactly, not nearly: during a pause the 60 frames must not move the aircraft or the
    // clock at all.
    EXPECT_EQ(world_.aircraft.altitude, altitude);
    EXPECT_EQ(world_.clockMs, clock);
    window.Refresh();
    EXPECT_EQ(window.Legend()->State(), "PAUSED");
    EXPECT_TRUE(window.Legend()->Text().contains("P pause"));

    QTest::keyClick(&window, Qt::Key_P);
    Frame();
    // A second frame, so that at least one step is flown after the one that takes the P.
    Frame();
    EXPECT_FALSE(step_->State().Hold());
    EXPECT_NE(world_.aircraft.altitude, altitude);
    window.Refresh();
    EXPECT_EQ(window.Legend()->State(), "");
}

TEST_F(HandWindowTest, LeavesAPictureFlownByHand) {
    // Twenty seconds of flight, stepped as fast as the machine allows.
    for (int i = 0; i < 20 * kFramesPerSecond; ++i) {
        Frame();
    }
    // These go through the bridge as a key or joystick would, but as positions rather than steps:
    // flaps 2 means detent 2, not two further down. All three wait there until the next Frame.
    bridge_.MoveControl({HandAxis::Elevator, 0.02});
    bridge_.MoveControl({HandAxis::Throttle, 0.35});
    bridge_.MoveControl({HandAxis::Flaps, 2});
    for (int i = 0; i < 3 * kFramesPerSecond; ++i) {
        Frame();
    }
    bridge_.TogglePause();
    // The pause takes hold only when a frame collects it, so the picture would otherwise not show
    // PAUSED.
    Frame();
    CSimWindow window(bridge_);
    window.resize(960, 760);
    window.show();
    window.Refresh();
    // Lets Qt handle the pending layout and paint events before the window is grabbed.
    QApplication::processEvents();
    EXPECT_EQ(window.Instruments()->Reading("FLAPS"), "2.1 of 3"); // on their way up to 2
    EXPECT_EQ(window.Legend()->State(), "PAUSED");
    // Without this variable no picture is written and the test still passes.
    if (const char* build = std::getenv("VREK_BUILD_DIR")) {
        window.grab().save(QString(build) + "/vrek-sim-hand.png");
    }
}

// Flown by the automatic pilot: H hands the controls to the pilot at once, the keys then fly
// the aircraft, and H again hands it back to the automatic pilot on its approach.
class TakeOverTest : public HandWindowTest {
protected:
    // Only the pilot style differs; the placement, the weather and the first step are those of the
    // base fixture.
    void SetUp() override { Start(world::PilotStyle::Smooth); }
};

TEST_F(TakeOverTest, HTakesOverFromThePilotAndHandsBack) {
    CSimWindow window(bridge_);
    window.show();
    for (int i = 0; i < 10 * kFramesPerSecond; ++i) {
        Frame();
    }
    window.Refresh();
    EXPECT_TRUE(window.Legend()->Text().contains("H take over from the pilot"));
    EXPECT_FALSE(window.Legend()->Text().contains("Fly by hand"));
    HandControls before = driver_->Hand();
    QTest::keyClick(&window, Qt::Key_Up); // refused while the automatic pilot flies
    Frame();
    // Exact equality: the refused key must leave no trace that would surface at the takeover.
    EXPECT_EQ(driver_->Hand().elevator, before.elevator);

    QTest::keyClick(&window, Qt::Key_H);
    Frame();
    window.Refresh();
    EXPECT_EQ(window.Instruments()->Reading("PILOT"), "hand");
    EXPECT_TRUE(window.Legend()->Text().contains("H hand back to the pilot"));
    EXPECT_TRUE(window.Legend()->Text().contains("Fly by hand"));
    const double pitchTaken = world_.aircraft.pitch;
    for (int i = 0; i < 10; ++i) {
        // All ten presses wait in the bridge before a single frame runs, so this also checks that
        // steps add up instead of replacing one another.
        QTest::keyClick(&window, Qt::Key_Down); // nose up a step each
    }
    for (int i = 0; i < 3 * kFramesPerSecond; ++i) {
        Frame();
    }
    // Nose up lowers the pitch value. With the 0.02 step seen in kKeys, ten presses move the
    // elevator by 0.2, and the pitch should fall by 0.2 times the degrees per unit of elevator
    // once the three seconds have let it settle.
    EXPECT_NEAR(world_.aircraft.pitch,
                pitchTaken - 10 * kElevatorStep * flight::kPitchPerElevatorDeg, 0.05);

    QTest::keyClick(&window, Qt::Key_H);
    Frame();
    window.Refresh();
    EXPECT_EQ(window.Instruments()->Reading("PILOT"), "smooth - approach");
    EXPECT_TRUE(window.Legend()->Text().contains("H take over from the pilot"));
}

TEST_F(TakeOverTest, HHeldDownHandsOverOnce) {
    CSimWindow window(bridge_);
    window.show();
    QTest::keyPress(&window, Qt::Key_H);
    for (int i = 0; i < 3; ++i) {
        // Built by hand to set the last argument, which marks the event as an auto-repeat. One
        // press and three repeats make four: if each counted, H would toggle an even number of
        // times and the automatic pilot would be flying again.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, "h", true);
        QApplication::sendEvent(&window, &repeat);
    }
    QTest::keyRelease(&window, Qt::Key_H);
    Frame();
    window.Refresh();
    EXPECT_EQ(window.Instruments()->Reading("PILOT"), "hand");
}

struct StickCase {
    const char* name;
    // The earlier reading stands first in each case, while JoystickInputs takes the current one
    // first.
    JoystickReading last;
    JoystickReading now;
    std::vector<HandInput> expected;
};

bool Same(const std::vector<HandInput>& a, const std::vector<HandInput>& b) {
    // The sizes are compared first because the loop indexes b by the length of a. Order counts
    // too: the same inputs in another sequence are not the same.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].axis != b[i].axis || std::fabs(a[i].value - b[i].value) > 1e-9 ||
            a[i].step != b[i].step) {
            return false;
        }
    }
    return true;
}

TEST(JoystickMapping, TheStickLeverAndButtonsMoveTheirControlsWhenTheyMove) {
    // Each reading is a list of axes, then a list of buttons. With no earlier reading even an
    // unmoved axis is sent. A change of 0.002 is dropped as noise, and 0.03 is near enough to the
    // centre to be sent as 0.0. The lever runs backwards: 1.0 gives throttle 0.0 and -1.0 gives
    // 1.0. Button 1 sends a brake position on press and on release, while button 2 sends a flap
    // step on the press alone, so a button that stays down repeats nothing.
    const StickCase cases[] = {
        {"a new stick sends every axis",
         {},
         {{0.5, -0.25, 1.0}, {}},
         {{HandAxis::Aileron, 0.5}, {HandAxis::Elevator, -0.25}, {HandAxis::Throttle, 0.0}}},
        {"only what moved",
         {{0.5, 0.2, 0.0}, {}},
         {{0.5, 0.3, 0.0}, {}},
         {{HandAxis::Elevator, 0.3}}},
        {"noise is no move", {{0.5, 0.2}, {}}, {{0.502, 0.2}, {}}, {}},
        {"a centred stick rests at the centre",
         {{0.5}, {}},
         {{0.03}, {}},
         {{HandAxis::Aileron, 0.0}}},
        {"lever forward is full power",
         {{0, 0, 0}, {}},
         {{0, 0, -1.0}, {}},
         {{HandAxis::Throttle, 1.0}}},
        {"button 1 held is the brakes", {{}, {false}}, {{}, {true}}, {{HandAxis::Brakes, 1.0}}},
        {"button 1 let go", {{}, {true}}, {{}, {false}}, {{HandAxis::Brakes, 0.0}}},
        {"button 2 pressed: flaps down a detent",
         {{}, {false, false, false}},
         {{}, {false, true, false}},
         {{HandAxis::Flaps, 1.0, true}}},
        {"button 3 held: one detent only",
         {{}, {false, false, true}},
         {{}, {false, false, true}},
         {}},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Same(JoystickInputs(c.now, c.last), c.expected));
    }
}

} // namespace
} // namespace simulator::window
