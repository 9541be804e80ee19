#include "approach/Approach.h"
#include "tests/approach/SimConnection.h"

#include <gtest/gtest.h>

namespace {

class HotKeyPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLinkStateForTest();
        ASSERT_TRUE(link.Open());
        // The placement record, as the link registers it.
        ASSERT_TRUE(SUCCEEDED(SimConnect_AddToDataDefinition(
            link.Handle(), 0, "Initial Position", nullptr, SIMCONNECT_DATATYPE_INITPOSITION)));
        g_hSimConnect = link.Handle();
        DisarmStartPosition();
    }
    void TearDown() override { ResetLinkStateForTest(); }

    std::vector<nlohmann::json> Placements() {
        std::vector<nlohmann::json> placements;
        for (const nlohmann::json& call : link.CallsBeforeFence()) {
            if (call.value("op", "") == "SetDataOnSimObject") {
                placements.push_back(call);
            }
        }
        return placements;
    }

    SimConnection link;
};

TEST_F(HotKeyPlacementTest, PlacesTheArmedStartOnEveryPressOfTheHotKey) {
    PlaceAtStartPosition(1); // disarmed: nothing
    StartPosition start{};
    start.Latitude = 37.284294943948268;
    start.Longitude = 126.54878058801469;
    start.Altitude = 3833.0;
    start.Pitch = 2.0;
    start.Bank = 0.0;
    start.Heading = 360.0;
    start.OnGround = 0;
    start.Airspeed = 180;
    WriteStartPosition(start);
    PlaceAtStartPosition(2); // another event: nothing
    PlaceAtStartPosition(0);
    PlaceAtStartPosition(1);
    PlaceAtStartPosition(1);

    const std::vector<nlohmann::json> placements = Placements();
    ASSERT_EQ(placements.size(), 2u);
    for (const nlohmann::json& p : placements) {
        EXPECT_EQ(p["define"], 0);
        EXPECT_EQ(p["object"], 0);
        EXPECT_EQ(p["flags"], 0);
        EXPECT_LE(p["count"].get<int>(), 1) << "one element, however the library sends it";
        EXPECT_EQ(p["unit_size"], 56);
        const nlohmann::json& position = p["position"];
        EXPECT_EQ(position["Latitude"].get<double>(), start.Latitude);
        EXPECT_EQ(position["Longitude"].get<double>(), start.Longitude);
        EXPECT_EQ(position["Altitude"].get<double>(), 3833.0);
        EXPECT_EQ(position["Pitch"].get<double>(), 2.0);
        EXPECT_EQ(position["Bank"].get<double>(), 0.0);
        EXPECT_EQ(position["Heading"].get<double>(), 360.0);
        EXPECT_EQ(position["OnGround"], 0);
        EXPECT_EQ(position["Airspeed"], 180);
    }
    EXPECT_EQ(ReadStartPosition().Altitude, 3833.0) << "placing leaves the start armed";
}

TEST_F(HotKeyPlacementTest, ADisarmedOrNegativeStartPlacesNothing) {
    PlaceAtStartPosition(1);
    StartPosition below{};
    below.Altitude = -0.5;
    WriteStartPosition(below);
    PlaceAtStartPosition(1);
    EXPECT_TRUE(Placements().empty());
}

} // namespace
