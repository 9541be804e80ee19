// The window's take-over key as the built-in source takes it: from the automatic pilot to the
// hand style and back to the style that flew before, at any moment of the approach; refused
// frozen.
#include "simulator/flight/FlightDriver.h"
#include "tests/simulator/flight/FlightFixture.h"
#include "tests/simulator/server/LoggedEvents.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace simulator::flight::testing {
namespace {

class TakeOverTest : public ::testing::Test {
protected:
    void Start(PilotStyle style, bool frozen = false) {
        FlightSetup setup;
        setup.runwaysPath = folder_.Write("r4.csv", kFixtureRunways);
        setup.style = style;
        setup.frozen = frozen;
        driver_ = std::make_unique<FlightDriver>(events_.Log(), setup);
        driver_->SetMetar(kCalmMetar);
        driver_->Place(AtStart(*StartPositionFor(FixtureRecord(0), Pattern4NM)));
        Frame();
    }
    void Frame() { driver_->Advance(served_, false); }
    SourceView View() const {
        SourceView view;
        driver_->Describe(view);
        return view;
    }
    double WheelsFt() const {
        return served_.altitude - served_.groundAltitude - Airframe::kGearHeightFt;
    }
    std::vector<nlohmann::json> Touchdowns() {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& e : events_.All()) {
            if (e.value("event", "") == "touchdown") {
                found.push_back(e);
            }
        }
        return found;
    }

    vrektest::TempFolder folder_;
    vrektest::LoggedEvents events_;
    std::unique_ptr<FlightDriver> driver_;
    ServedAircraft served_;
};

TEST_F(TakeOverTest, TheKeyHandsToTheHandStyleAndBackToTheStyleBefore) {
    const struct {
        PilotStyle start;
        const char* first;  // the style after one press
        const char* second; // and after two
    } cases[] = {
        {PilotStyle::Firm, "hand", "firm"},
        {PilotStyle::Manual, "hand", "manual"},
        {PilotStyle::Hand, "smooth", "hand"}, // no style flew before: the default one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PilotStyleName(c.start));
        Start(c.start);
        std::string refusal;
        EXPECT_EQ(View().handOver,
                  c.start == PilotStyle::Hand ? HandOver::ToPilot : HandOver::ToHand);
        ASSERT_TRUE(driver_->TakeOver(refusal)) << refusal;
        EXPECT_EQ(View().style, c.first);
        EXPECT_TRUE(events_.All().back() ==
                    (nlohmann::json{{"event", "pilot"}, {"style", c.first}}));
        ASSERT_TRUE(driver_->TakeOver(refusal)) << refusal;
        EXPECT_EQ(View().style, c.second);
    }
}

TEST_F(TakeOverTest, FrozenThereIsNothingToTakeOver) {
    Start(PilotStyle::Smooth, true);
    EXPECT_EQ(View().handOver, HandOver::None);
    std::string refusal;
    EXPECT_FALSE(driver_->TakeOver(refusal));
    EXPECT_NE(refusal.find("--frozen"), std::string::npos) << refusal;
    EXPECT_EQ(View().style, "frozen");
}

// Taken over on short final and handed back just above the flare: the automatic pilot flies on
// from where the aircraft is and lands it.
TEST_F(TakeOverTest, HandedBackOnShortFinalThePilotFlaresAndLands) {
    Start(PilotStyle::Smooth);
    std::string refusal;
    for (int i = 0; i < 600 * kFramesPerSecond && WheelsFt() > 70.0; ++i) {
        Frame();
    }
    ASSERT_LE(WheelsFt(), 70.0);
    ASSERT_TRUE(driver_->TakeOver(refusal));
    for (int i = 0; i < 600 * kFramesPerSecond && WheelsFt() > 40.0; ++i) {
        Frame();
    }
    EXPECT_TRUE(Touchdowns().empty());
    ASSERT_TRUE(driver_->TakeOver(refusal));
    EXPECT_EQ(View().style, "smooth");
    for (int i = 0; i < 60 * kFramesPerSecond && Touchdowns().empty(); ++i) {
        Frame();
    }
    std::vector<nlohmann::json> touchdowns = Touchdowns();
    ASSERT_FALSE(touchdowns.empty());
    EXPECT_LT(touchdowns.front()["vertical_speed_fpm"].get<double>(), 400.0);
    EXPECT_EQ(touchdowns.front()["runway"], "36");
}

} // namespace
} // namespace simulator::flight::testing
