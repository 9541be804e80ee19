// Whole approaches flown through the monitor: what it freezes, when it marks, and when and how
// often it grades.
#include "tests/landing/MonitorFixture.h"

namespace {

class MonitorApproach : public MonitorFixture {
protected:
    // Climbs above the gate and descends into the stabilised approach at 1000 ms.
    void Stabilize() {
        Feed(Air(1500.0), 0);
        Feed(Air(290.0, 130.0, -1500.0), 1000);
        ASSERT_EQ(g_landingMonitor.monitorState, MonitorState::StabilizedApproach);
    }
};

TEST_F(MonitorApproach, FreezesTheLastAirborneSampleAndMarksTheFlare) {
    Stabilize();
    Feed(Air(120.0, 132.0, -700.0, 131.0), 2000);
    Feed(Air(50.9, 131.0, -650.0, 130.0), 3000); // 50.9 truncates to 50: the flare mark
    Feed(Air(30.0, 129.0, -400.0, 128.0), 4000);
    Feed(Air(2.0, 127.0, -150.0, 126.0), 9000);
    Feed(Ground(126.0, 125.0), 9500); // ground contact: not copied, no mark yet
    EXPECT_EQ(g_landingMonitor.monitorState, MonitorState::Rollout);
    EXPECT_EQ(g_landingMonitor.touchdownSnapshot.airspeed, 127);
    EXPECT_EQ(g_landingMonitor.touchdownSnapshot.sinkRate, 150);
    EXPECT_EQ(g_landingMonitor.maxSinkRate, 700);
    EXPECT_EQ(g_landingMonitor.flareStartMark.groundSpeed, 130);
    EXPECT_EQ(g_landingMonitor.flareStartMark.timeMs, 3000);
    EXPECT_EQ(g_landingMonitor.touchdownMark.timeMs, -1);

    Feed(Ground(124.0, 125.0), 10'000); // first sample of the roll: the touchdown mark
    EXPECT_EQ(g_landingMonitor.touchdownMark.groundSpeed, 125);
    EXPECT_EQ(g_landingMonitor.touchdownMark.timeMs, 10'000);
    Feed(Ground(90.0, 90.0), 14'000);
    EXPECT_EQ(g_landingMonitor.touchdownMark.timeMs, 10'000);
    EXPECT_TRUE(recorder.reports.empty());

    Feed(Ground(63.0, 60.0), 20'000); // 63 kt is not below 127 / 2 = 63
    EXPECT_TRUE(recorder.reports.empty());
    Feed(Ground(62.0, 60.0), 21'000);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(g_landingMonitor.monitorState, MonitorState::Idle);
    // (130 + 125) / 2 = 127 kt, 771 thousand ft an hour, for 7000 ms.
    EXPECT_EQ(recorder.reports[0].rows[2].value, "1499");

    Feed(Air(200.0), 30'000); // only a climb above 500 ft arms it again
    Feed(Ground(10.0), 31'000);
    EXPECT_EQ(g_landingMonitor.monitorState, MonitorState::Idle);
    EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST_F(MonitorApproach, TheFlareMarkIsTakenOnceAndTheSinkRateNeverDropsBelowZero) {
    Stabilize();
    Feed(Air(40.0, 130.0, 300.0, 129.0), 2000); // climbing: sink rate -300
    Feed(Air(20.0, 130.0, 200.0, 120.0), 3000);
    EXPECT_EQ(g_landingMonitor.flareStartMark.groundSpeed, 129);
    EXPECT_EQ(g_landingMonitor.flareStartMark.timeMs, 2000);
    EXPECT_EQ(g_landingMonitor.maxSinkRate, 0);
    EXPECT_EQ(g_landingMonitor.touchdownSnapshot.sinkRate, -200);
}

TEST_F(MonitorApproach, AClimbBackTo450KeepsTracking) {
    Stabilize();
    Feed(Air(200.0, 130.0, -500.0), 2000);
    Feed(Air(450.0, 140.0, 800.0), 3000);
    EXPECT_EQ(g_landingMonitor.monitorState, MonitorState::StabilizedApproach);
    EXPECT_EQ(g_landingMonitor.touchdownSnapshot.airspeed, 140);
    EXPECT_EQ(g_landingMonitor.maxSinkRate, 500);
}

TEST_F(MonitorApproach, ABounceRetakesTheTouchdownMarkAfterTheLastContact) {
    Stabilize();
    Feed(Air(40.0, 128.0, -600.0, 130.0), 2000);
    Feed(Air(3.0, 126.0, -300.0, 126.0), 4000);
    Feed(Ground(125.0), 4500);
    Feed(Ground(124.0, 124.0), 5000);
    EXPECT_EQ(g_landingMonitor.touchdownMark.timeMs, 5000);

    FlightSample bounce = Air(20.0, 120.0, -900.0, 118.0);
    Feed(bounce, 5500);
    EXPECT_EQ(g_landingMonitor.touchdownMark.timeMs, -1);
    Feed(bounce, 6000);
    EXPECT_EQ(g_landingMonitor.touchdownMark.timeMs, -1);
    Feed(Ground(115.0, 112.0), 7000);
    EXPECT_EQ(g_landingMonitor.touchdownMark.groundSpeed, 112);
    EXPECT_EQ(g_landingMonitor.touchdownMark.timeMs, 7000);
    // The bounce touches neither the frozen state nor the largest sink rate.
    EXPECT_EQ(g_landingMonitor.touchdownSnapshot.airspeed, 126);
    EXPECT_EQ(g_landingMonitor.maxSinkRate, 600);
    EXPECT_EQ(g_landingMonitor.monitorState, MonitorState::Rollout);
}

TEST_F(MonitorApproach, AGoAroundReturnsToAirborneAndTheNextDescentStartsAfresh) {
    Stabilize();
    Feed(Air(40.0, 130.0, -800.0), 2000);
    Feed(Ground(128.0), 3000);
    Feed(Ground(127.0), 3500);
    Feed(Air(501.0, 140.0, 1500.0), 9000); // touch and go, out above the gate
    EXPECT_EQ(g_landingMonitor.monitorState, MonitorState::Airborne);
    EXPECT_TRUE(recorder.reports.empty());

    Feed(Air(280.0, 130.0, -2000.0), 20'000);
    EXPECT_EQ(g_landingMonitor.flareStartMark.timeMs, -1);
    EXPECT_EQ(g_landingMonitor.touchdownMark.timeMs, -1);
    EXPECT_EQ(g_landingMonitor.maxSinkRate, 0);
    Feed(Air(100.0, 130.0, -400.0), 21'000);
    EXPECT_EQ(g_landingMonitor.maxSinkRate, 400);
}

TEST_F(MonitorApproach, AFlareAcrossMidnightMeasuresSevenSeconds) {
    Feed(Air(1500.0), 86'390'000);
    Feed(Air(290.0), 86'395'000);
    Feed(Air(45.0, 130.0, -500.0, 130.0), 86'399'000); // 23:59:59.000
    Feed(Air(1.0, 128.0, -100.0, 127.0), 5000);
    Feed(Ground(127.0, 126.0), 5500);
    Feed(Ground(126.0, 125.0), 6000); // 00:00:06.000
    EXPECT_EQ(FlareDistanceFeet(), 1499);
    Feed(Ground(50.0, 50.0), 20'000);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].rows[2].value, "1499");
    EXPECT_EQ(recorder.reports[0].rows[0].value, "00 : 00 : 20");
}

TEST_F(MonitorApproach, NoSampleAtOrBelow50FeetLeavesTheFlareUnmeasured) {
    Stabilize();
    Feed(Air(60.0), 2000);
    Feed(Ground(128.0), 3000);
    Feed(Ground(127.0), 3500);
    Feed(Ground(10.0), 9000);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].rows[2].value, "-1");
    EXPECT_EQ(recorder.reports[0].rows[2].grade, "FAIL");
}

TEST_F(MonitorApproach, GradingInTheFirstSampleOfTheRollHasNoTouchdownMark) {
    Stabilize();
    Feed(Air(30.0, 130.0), 2000);
    Feed(Ground(120.0), 3000);
    Feed(Ground(60.0), 3500); // below 65 before any mark was taken
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].rows[2].value, "-1");
}

TEST_F(MonitorApproach, RequestsFollowTheLanding) {
    Stabilize();
    Feed(Air(30.0), 2000);
    Feed(Ground(120.0), 3000);
    Feed(Ground(110.0), 3500);
    Feed(Ground(60.0), 9000);
    const std::vector<RecordedRequest> expected = {FlightRequest(30), FlightRequest(1),
                                                   FlightRequest(1), LocalizerRequest(),
                                                   FlightRequest(30)};
    EXPECT_EQ(Requests(), expected);
}

} // namespace
