// The hot key's placement against the recording simulator port: the armed record, whole, on
// every press of the hot key and on nothing else.
#include "approach/Approach.h"
#include "platform/simport/RecordingSimPort.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::simport::RecordingSimPort;
using platform::simport::SimPortCall;

constexpr StartPosition kStart{
    37.284294943948268, 126.54878058801469, 3833.0, 2.0, 0.0, 360.0, 0, 180};

class HotKeyPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStartPositionForTest();
        DisarmStartPosition(); // as the registration leaves it
        platform::simport::InstallSimPort(&simulator);
    }
    void TearDown() override {
        platform::simport::InstallSimPort(nullptr);
        ResetStartPositionForTest();
    }

    RecordingSimPort simulator;
};

TEST_F(HotKeyPlacementTest, PlacesTheArmedStartOnEveryPressOfTheHotKey) {
    PlaceAtStartPosition(1); // disarmed: nothing
    WriteStartPosition(kStart);
    PlaceAtStartPosition(2); // other events: nothing
    PlaceAtStartPosition(0);
    PlaceAtStartPosition(0xFFFFFFFFu);
    PlaceAtStartPosition(1);
    PlaceAtStartPosition(1);

    EXPECT_EQ(simulator.Calls(), std::vector<SimPortCall>(2, SimPortCall::Place(kStart)));
    EXPECT_EQ(ReadStartPosition(), kStart) << "placing leaves the start armed";
}

TEST_F(HotKeyPlacementTest, ADisarmedOrNegativeStartPlacesNothing) {
    const struct {
        const char* name;
        double altitude;
        bool placed;
    } cases[] = {{"disarmed", -1.0, false},
                 {"just below sea level", -0.5, false},
                 {"the smallest negative", -1e-300, false},
                 {"at sea level", 0.0, true}};
    for (const auto& c : cases) {
        simulator.ClearCalls();
        StartPosition start = kStart;
        start.Altitude = c.altitude;
        WriteStartPosition(start);
        PlaceAtStartPosition(1);
        EXPECT_EQ(simulator.Calls(), c.placed ? std::vector<SimPortCall>{SimPortCall::Place(start)}
                                              : std::vector<SimPortCall>{})
            << c.name;
    }
}

} // namespace
