// One step of the state machine from each phase: the next phase, the requests made on the
// way and whether the landing was graded.
#include "tests/landing/MonitorFixture.h"

#include <limits>
#include <string>

namespace {

struct TransitionCase {
    std::string name;
    MonitorState from;
    std::uint16_t snapshotAirspeed;
    FlightSample sample;
    MonitorState to;
    std::vector<RecordedRequest> requests;
    bool graded;
};

void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

class MonitorTransition : public MonitorFixture,
                          public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(MonitorTransition, MovesAndRequestsAsTheTableSays) {
    const TransitionCase& c = GetParam();
    g_landingMonitor.monitorState = c.from;
    g_landingMonitor.touchdownSnapshot.airspeed = c.snapshotAirspeed;
    Feed(c.sample);
    EXPECT_EQ(g_landingMonitor.monitorState, c.to);
    EXPECT_EQ(Requests(), c.requests);
    EXPECT_EQ(recorder.reports.size(), c.graded ? 1u : 0u);
}

using S = MonitorState;

FlightSample RollAirborne(double heightFeet, double airspeed) {
    FlightSample s = Ground(airspeed);
    s.altAboveGround = heightFeet;
    s.simOnGround = 0.0;
    return s;
}

FlightSample GroundAt(double heightFeet) {
    FlightSample s = Ground(120.0);
    s.altAboveGround = heightFeet;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MonitorTransition,
    ::testing::Values(
        TransitionCase{"IdleAt500_9StaysIdle", S::Idle, 0, Air(500.9), S::Idle, {}, false},
        TransitionCase{
            "IdleAt501Arms", S::Idle, 0, Air(501.0), S::Airborne, {FlightRequest(30)}, false},
        TransitionCase{"IdleReadingMinusOneIsHigh",
                       S::Idle,
                       0,
                       Air(-1.0),
                       S::Airborne,
                       {FlightRequest(30)},
                       false},
        TransitionCase{"IdleOnGroundStaysIdle", S::Idle, 130, Ground(10.0), S::Idle, {}, false},
        TransitionCase{"AirborneAt300_9Stays", S::Airborne, 0, Air(300.9), S::Airborne, {}, false},
        TransitionCase{"AirborneAt299_9Stabilizes",
                       S::Airborne,
                       0,
                       Air(299.9),
                       S::StabilizedApproach,
                       {FlightRequest(1)},
                       false},
        TransitionCase{
            "AirborneReadingMinusOneIsHigh", S::Airborne, 0, Air(-1.0), S::Airborne, {}, false},
        TransitionCase{"StabilizedClimbTo450Stays",
                       S::StabilizedApproach,
                       0,
                       Air(450.0),
                       S::StabilizedApproach,
                       {},
                       false},
        TransitionCase{"StabilizedAt500_9Stays",
                       S::StabilizedApproach,
                       0,
                       Air(500.9),
                       S::StabilizedApproach,
                       {},
                       false},
        TransitionCase{"StabilizedAt501GoesAround",
                       S::StabilizedApproach,
                       0,
                       Air(501.0),
                       S::Airborne,
                       {FlightRequest(30)},
                       false},
        TransitionCase{"StabilizedTouchdown",
                       S::StabilizedApproach,
                       0,
                       Ground(125.0),
                       S::Rollout,
                       {FlightRequest(1), LocalizerRequest()},
                       false},
        TransitionCase{"StabilizedGroundTestComesFirst",
                       S::StabilizedApproach,
                       0,
                       GroundAt(600),
                       S::Rollout,
                       {FlightRequest(1), LocalizerRequest()},
                       false},
        TransitionCase{"RolloutBelowHalfGrades",
                       S::Rollout,
                       131,
                       Ground(64.9),
                       S::Idle,
                       {FlightRequest(30)},
                       true},
        TransitionCase{
            "RolloutAtHalfKeepsRolling", S::Rollout, 131, Ground(65.0), S::Rollout, {}, false},
        TransitionCase{"RolloutSnapshotOneNeverEndsBySpeed",
                       S::Rollout,
                       1,
                       Ground(0.0),
                       S::Rollout,
                       {},
                       false},
        TransitionCase{"RolloutSnapshotZeroNeverEndsBySpeed",
                       S::Rollout,
                       0,
                       Ground(0.0),
                       S::Rollout,
                       {},
                       false},
        TransitionCase{"RolloutClimbAbove500GoesAround",
                       S::Rollout,
                       131,
                       RollAirborne(501, 140),
                       S::Airborne,
                       {FlightRequest(30)},
                       false},
        TransitionCase{"RolloutSpeedTestComesFirst",
                       S::Rollout,
                       131,
                       RollAirborne(600, 60),
                       S::Idle,
                       {FlightRequest(30)},
                       true},
        TransitionCase{"RolloutLowBounceStays",
                       S::Rollout,
                       131,
                       RollAirborne(20, 110),
                       S::Rollout,
                       {},
                       false}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

TEST_F(MonitorFixture, EnteringTheStabilizedApproachClearsTheMarksAndTheLargestSinkRate) {
    g_landingMonitor.monitorState = MonitorState::Airborne;
    g_landingMonitor.flareStartMark = {120, 5000};
    g_landingMonitor.touchdownMark = {110, 9000};
    g_landingMonitor.maxSinkRate = 900;
    Feed(Air(299.0, 130.0, -1200.0));
    EXPECT_EQ(g_landingMonitor.flareStartMark.timeMs, -1);
    EXPECT_EQ(g_landingMonitor.touchdownMark.timeMs, -1);
    // The sample that enters the phase is itself not counted.
    EXPECT_EQ(g_landingMonitor.maxSinkRate, 0);
}

TEST_F(MonitorFixture, RegistrationPutsTheMonitorInIdleAndKeepsTheRest) {
    g_landingMonitor.monitorState = MonitorState::Rollout;
    g_landingMonitor.maxSinkRate = 400;
    ResetMonitorPhase();
    EXPECT_EQ(g_landingMonitor.monitorState, MonitorState::Idle);
    EXPECT_EQ(g_landingMonitor.maxSinkRate, 400);
}

TEST_F(MonitorFixture, LocalizerSampleSetsValidityAndTruncatedDeviation) {
    struct Case {
        LocalizerSample sample;
        bool valid;
        std::int32_t deviation;
    };
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{1.0, 3.9}, true, 3},
        {{1.0, -7.9}, true, -7},
        {{0.5, 12.0}, true, 12},
        {{0.0, 7.9}, false, 7},
        {{1.0, 2147483647.9}, true, 2147483647},
        {{1.0, -2147483648.9}, true, -2147483647 - 1},
        // Not a number, or beyond 32 bits: 0, a centred aircraft rather than a far-off one.
        {{1.0, kNaN}, true, 0},
        {{1.0, 2147483648.0}, true, 0},
        {{1.0, -2147483649.0}, true, 0},
        {{1.0, 1e12}, true, 0},
        {{1.0, -std::numeric_limits<double>::infinity()}, true, 0},
    };
    for (const Case& c : cases) {
        OnLocalizerSample(c.sample);
        EXPECT_EQ(g_landingMonitor.localizerValid, c.valid) << c.sample.cdi;
        EXPECT_EQ(g_landingMonitor.centerlineDeviation, c.deviation) << c.sample.cdi;
    }
}

} // namespace
