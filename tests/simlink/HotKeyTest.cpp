// The hot key over real loopback sockets: nothing before an arming, the whole armed record on
// every press after it, and never a mix while the window thread arms anew.
#include "approach/Approach.h"
#include "tests/simlink/LinkFixture.h"

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* kHotKey = "ctrl+shift+A";

// Two records that differ in every field, so a record put together from both shows.
constexpr StartPosition kRunwayA{37.4602, 126.4407, 2540.0, 0.0, 0.0, 334.0, 0, 160};
constexpr StartPosition kRunwayB{-33.9461, 151.1772, 1270.5, -1.25, 2.5, 16.0, 1, 140};

json PositionJson(const StartPosition& p) {
    return {{"Latitude", p.Latitude}, {"Longitude", p.Longitude}, {"Altitude", p.Altitude},
            {"Pitch", p.Pitch},       {"Bank", p.Bank},           {"Heading", p.Heading},
            {"OnGround", p.OnGround}, {"Airspeed", p.Airspeed}};
}

// The placement write as the simulator must see it: definition 0, the user aircraft, default
// flags and the whole 56-byte record. The program passes an array count of 0, which the
// client library sends as its meaning on the wire, one element.
json PlacementOf(const StartPosition& p) {
    return {{"op", "SetDataOnSimObject"},
            {"define", 0},
            {"object", 0},
            {"flags", 0},
            {"count", 1},
            {"unit_size", 56},
            {"position", PositionJson(p)}};
}

class HotKeyTest : public LinkTest {
protected:
    // Connected, and the simulator has taken in the input group's switch-on: from here on a
    // press reaches the link.
    void StartWithHotKey() {
        StartConnected();
        ASSERT_TRUE(WaitForCalls("SetInputGroupState", 2, 5s));
    }
    std::vector<json> Placements() const {
        std::vector<json> placements;
        for (const json& call : Calls()) {
            if (call["op"] == "SetDataOnSimObject") {
                placements.push_back(call);
            }
        }
        return placements;
    }
    // Lets the simulator deliver a press and the link handle it: many dispatch rounds.
    static void LetThePressArrive() { std::this_thread::sleep_for(400ms); }
};

TEST_F(HotKeyTest, DoesNothingBeforeAnArmingAndPlacesTheArmedRecordOnEveryPressAfter) {
    StartWithHotKey();
    sim->PressKey(kHotKey);
    LetThePressArrive();
    EXPECT_TRUE(Placements().empty());

    WriteStartPosition(kRunwayA);
    for (int press = 0; press < 3; ++press) {
        sim->PressKey(kHotKey);
    }
    ASSERT_TRUE(WaitForCalls("SetDataOnSimObject", 3, 5s));
    LetThePressArrive();
    EXPECT_EQ(Placements(), std::vector<json>(3, PlacementOf(kRunwayA)));
    EXPECT_FALSE(sim->WaitFor(vrektest::IsEvent("exception"), 1ms));
}

TEST_F(HotKeyTest, AnArmingAtTheConnectedNoticeSurvivesTheRegistration) {
    // The earliest a window can arm is when it hears "Connected"; the registration's disarm
    // must be over by then.
    recorder.OnStatus([](const std::string& text) {
        if (text == kConnected) {
            WriteStartPosition(kRunwayB);
        }
    });
    StartWithHotKey();
    sim->PressKey(kHotKey);
    ASSERT_TRUE(WaitForCalls("SetDataOnSimObject", 1, 5s));
    EXPECT_EQ(Placements(), std::vector<json>{PlacementOf(kRunwayB)});
}

TEST_F(HotKeyTest, APressWhileTheWindowArmsSendsOneArmedRecordWhole) {
    StartWithHotKey();
    WriteStartPosition(kRunwayA);
    std::atomic<bool> arming{true};
    std::thread window([&] {
        for (bool a = true; arming.load(); a = !a) {
            WriteStartPosition(a ? kRunwayA : kRunwayB);
        }
    });
    constexpr std::size_t kPresses = 40;
    for (std::size_t press = 0; press < kPresses; ++press) {
        sim->PressKey(kHotKey);
        std::this_thread::sleep_for(15ms);
    }
    const bool allPlaced = WaitForCalls("SetDataOnSimObject", kPresses, 10s);
    arming.store(false);
    window.join();

    ASSERT_TRUE(allPlaced);
    const json a = PlacementOf(kRunwayA);
    const json b = PlacementOf(kRunwayB);
    for (const json& placement : Placements()) {
        EXPECT_TRUE(placement == a || placement == b) << placement.dump();
    }
}

} // namespace
