// The nine graded rows: every tier bound, the value texts, and the notice to the window.
#include "tests/landing/MonitorFixture.h"

#include <functional>
#include <string>

namespace {

// A touchdown with every item graded "Perfect!" or "Pass", at 14:05:09.
void SetGoodTouchdown() {
    LandingMonitor& m = g_landingMonitor;
    m.touchdownSnapshot.sinkRate = 80;
    m.touchdownSnapshot.airspeed = 128;
    m.touchdownSnapshot.noseUpPitch = 5.0f;
    m.touchdownSnapshot.bankAngle = 0.2f;
    m.touchdownSnapshot.heading = 271.4f;
    m.touchdownSnapshot.sideslip = -1.5f;
    m.flareStartMark = {130, 50'000'000};
    m.touchdownMark = {125, 50'007'000};
    m.localizerValid = true;
    m.centerlineDeviation = 3;
    m.maxSinkRate = 650;
}

// Marks 100 kt apart in time just far enough for the given distance (607 thousand ft an hour).
void SetFlareDistance(std::int32_t feet) {
    const std::int32_t interval = (feet * 3600 + 606) / 607;
    g_landingMonitor.flareStartMark = {100, 1000};
    g_landingMonitor.touchdownMark = {100, 1000 + interval};
}

// A test name for a number: "Minus4" for -4.
std::string Label(const char* what, int n) {
    return what + (n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n));
}

struct TierCase {
    std::string name;
    std::function<void(LandingMonitor&)> set;
    int row;
    std::string value;
    std::string grade;
};

void PrintTo(const TierCase& c, std::ostream* os) {
    *os << c.name;
}

class GradeTier : public MonitorFixture, public ::testing::WithParamInterface<TierCase> {};

TEST_P(GradeTier, GivesTheRowItsValueAndGrade) {
    const TierCase& c = GetParam();
    SetGoodTouchdown();
    c.set(g_landingMonitor);
    GradeLanding();
    EXPECT_EQ(g_landingResult.rows[c.row].value, c.value);
    EXPECT_EQ(g_landingResult.rows[c.row].grade, c.grade);
}

TierCase Sink(int sinkRate, const char* grade) {
    return {Label("Sink", sinkRate),
            [=](LandingMonitor& m) { m.touchdownSnapshot.sinkRate = sinkRate; }, 1,
            std::to_string(sinkRate), grade};
}

TierCase Flare(int feet, const char* grade) {
    return {Label("Flare", feet),
            [=](LandingMonitor& m) {
                if (feet < 0) {
                    m.flareStartMark.timeMs = -1;
                } else {
                    SetFlareDistance(feet);
                }
            },
            2, std::to_string(feet), grade};
}

TierCase Deviation(int deviation, const char* grade) {
    return {Label("Deviation", deviation),
            [=](LandingMonitor& m) { m.centerlineDeviation = deviation; }, 3,
            std::to_string(deviation), grade};
}

TierCase Angle(const char* name, float DecodedSample::*field, float angle, const char* value,
               const char* grade) {
    const int row = field == &DecodedSample::noseUpPitch ? 5
                    : field == &DecodedSample::bankAngle ? 6
                                                         : 7;
    return {name, [=](LandingMonitor& m) { m.touchdownSnapshot.*field = angle; }, row, value,
            grade};
}

TierCase MaxSink(int sinkRate, const char* grade) {
    return {Label("MaxSink", sinkRate),
            [=](LandingMonitor& m) { m.maxSinkRate = static_cast<std::int16_t>(sinkRate); }, 8,
            std::to_string(sinkRate), grade};
}

INSTANTIATE_TEST_SUITE_P(SinkRate, GradeTier,
                         ::testing::Values(Sink(-1, "FAIL"), Sink(0, "Perfect!"),
                                           Sink(100, "Perfect!"), Sink(101, "Great!"),
                                           Sink(200, "Great!"), Sink(201, "Okay"),
                                           Sink(350, "Okay"), Sink(351, "FAIL"),
                                           Sink(-32768, "FAIL")),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    FlareDistance, GradeTier,
    ::testing::Values(Flare(-1, "FAIL"), Flare(499, "FAIL"), Flare(500, "Okay"), Flare(650, "Okay"),
                      Flare(699, "Okay"), Flare(700, "Great!"), Flare(899, "Great!"),
                      Flare(900, "Perfect!"), Flare(2000, "Perfect!"), Flare(2001, "Great!"),
                      Flare(2300, "Great!"), Flare(2600, "Great!"), Flare(2601, "Okay"),
                      Flare(3200, "Okay"), Flare(3201, "FAIL")),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Centerline, GradeTier,
    ::testing::Values(Deviation(4, "Perfect!"), Deviation(-4, "Perfect!"), Deviation(5, "Great!"),
                      Deviation(-8, "Great!"), Deviation(9, "Okay"), Deviation(12, "Okay"),
                      Deviation(-12, "Okay"), Deviation(13, "FAIL"), Deviation(-13, "FAIL"),
                      TierCase{"NoLocalizer", [](LandingMonitor& m) { m.localizerValid = false; },
                               3, "-", "-"}),
    [](const auto& info) { return info.param.name; });

constexpr float DecodedSample::*kPitch = &DecodedSample::noseUpPitch;
constexpr float DecodedSample::*kBank = &DecodedSample::bankAngle;
constexpr float DecodedSample::*kSlip = &DecodedSample::sideslip;

INSTANTIATE_TEST_SUITE_P(
    Angles, GradeTier,
    ::testing::Values(Angle("PitchLevel", kPitch, 0.0f, "0.0", "FAIL"),
                      Angle("PitchNoseDown", kPitch, -2.0f, "-2.0", "FAIL"),
                      Angle("PitchJustBelowOkay", kPitch, 0.09f, "0.1", "FAIL"),
                      Angle("PitchOkayLow", kPitch, 0.1f, "0.1", "Okay"),
                      Angle("PitchGreatLow", kPitch, 0.5f, "0.5", "Great!"),
                      Angle("PitchJustBelowPerfect", kPitch, 0.99f, "1.0", "Great!"),
                      Angle("PitchPerfectLow", kPitch, 1.0f, "1.0", "Perfect!"),
                      Angle("PitchPerfectHigh", kPitch, 6.0f, "6.0", "Perfect!"),
                      Angle("PitchJustAbovePerfect", kPitch, 6.01f, "6.0", "Great!"),
                      Angle("PitchGreatHigh", kPitch, 7.0f, "7.0", "Great!"),
                      Angle("PitchOkay", kPitch, 7.5f, "7.5", "Okay"),
                      Angle("PitchOkayHigh", kPitch, 8.0f, "8.0", "Okay"),
                      Angle("PitchHigh", kPitch, 8.5f, "8.5", "FAIL"),
                      Angle("PitchJustAboveOkay", kPitch, 8.01f, "8.0", "FAIL"),
                      Angle("PitchJustAboveGreat", kPitch, 7.01f, "7.0", "Okay"),
                      Angle("BankPerfect", kBank, 1.0f, "1.0", "Perfect!"),
                      Angle("BankPerfectLeft", kBank, -1.0f, "-1.0", "Perfect!"),
                      Angle("BankGreat", kBank, 1.01f, "1.0", "Great!"),
                      Angle("BankGreatLeft", kBank, -3.0f, "-3.0", "Great!"),
                      Angle("BankOkay", kBank, 5.0f, "5.0", "Okay"),
                      Angle("BankJustAboveGreat", kBank, 3.01f, "3.0", "Okay"),
                      Angle("BankOkayLeft", kBank, -5.0f, "-5.0", "Okay"),
                      Angle("BankSteep", kBank, 5.5f, "5.5", "FAIL"),
                      Angle("BankSteepLeft", kBank, -5.01f, "-5.0", "FAIL"),
                      Angle("SlipPerfect", kSlip, 2.0f, "271.4 [2.0]", "Perfect!"),
                      Angle("SlipPerfectLeft", kSlip, -2.0f, "271.4 [-2.0]", "Perfect!"),
                      Angle("SlipGreat", kSlip, 4.9f, "271.4 [4.9]", "Great!"),
                      Angle("SlipJustAbovePerfect", kSlip, 2.01f, "271.4 [2.0]", "Great!"),
                      Angle("SlipJustAboveGreat", kSlip, 5.01f, "271.4 [5.0]", "Okay"),
                      Angle("SlipGreatLeft", kSlip, -5.0f, "271.4 [-5.0]", "Great!"),
                      Angle("SlipOkay", kSlip, 10.0f, "271.4 [10.0]", "Okay"),
                      Angle("SlipOkayLeft", kSlip, -10.0f, "271.4 [-10.0]", "Okay"),
                      Angle("SlipWide", kSlip, 10.5f, "271.4 [10.5]", "FAIL"),
                      Angle("SlipWideLeft", kSlip, -10.01f, "271.4 [-10.0]", "FAIL")),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(MaxSinkRate, GradeTier,
                         ::testing::Values(MaxSink(0, "Pass"), MaxSink(1000, "Pass"),
                                           MaxSink(1001, "FAIL")),
                         [](const auto& info) { return info.param.name; });

TEST_F(MonitorFixture, GradingFillsEveryRowAndPostsACopy) {
    SetGoodTouchdown();
    ClockMs() = ((14 * 60 + 5) * 60 + 9) * 1000 + 999;
    GradeLanding();
    const std::pair<const char*, const char*> expected[] = {
        {"14 : 05 : 09", ""}, {"80", "Perfect!"},
        {"1499", "Perfect!"}, {"3", "Perfect!"},
        {"128", "-"},         {"5.0", "Perfect!"},
        {"0.2", "Perfect!"},  {"271.4 [-1.5]", "Perfect!"},
        {"650", "Pass"}};
    for (int i = 0; i < LandingResult::kRows; ++i) {
        EXPECT_EQ(g_landingResult.rows[i].value, expected[i].first) << "row " << i;
        EXPECT_EQ(g_landingResult.rows[i].grade, expected[i].second) << "row " << i;
    }
    ASSERT_EQ(recorder.reports.size(), 1u);
    for (int i = 0; i < LandingResult::kRows; ++i) {
        EXPECT_EQ(recorder.reports[0].rows[i].value, g_landingResult.rows[i].value);
        EXPECT_EQ(recorder.reports[0].rows[i].grade, g_landingResult.rows[i].grade);
    }
}

TEST_F(MonitorFixture, ASecondGradingReplacesEveryRow) {
    SetGoodTouchdown();
    GradeLanding();
    LandingMonitor& m = g_landingMonitor;
    m.touchdownSnapshot = DecodedSample{};
    m.touchdownSnapshot.sinkRate = 400;
    m.touchdownSnapshot.airspeed = 65535;
    m.flareStartMark.timeMs = -1;
    m.localizerValid = false;
    m.maxSinkRate = 1200;
    ClockMs() = 86'399'999;
    GradeLanding();
    const std::pair<const char*, const char*> expected[] = {
        {"23 : 59 : 59", ""}, {"400", "FAIL"}, {"-1", "FAIL"},      {"-", "-"},
        {"65535", "-"},       {"0.0", "FAIL"}, {"0.0", "Perfect!"}, {"0.0 [0.0]", "Perfect!"},
        {"1200", "FAIL"}};
    for (int i = 0; i < LandingResult::kRows; ++i) {
        EXPECT_EQ(g_landingResult.rows[i].value, expected[i].first) << "row " << i;
        EXPECT_EQ(g_landingResult.rows[i].grade, expected[i].second) << "row " << i;
    }
    EXPECT_EQ(recorder.reports.size(), 2u);
}

TEST_F(MonitorFixture, GradingWithoutAListenerStillFillsTheRows) {
    landing::SetReportNotifier(nullptr);
    SetGoodTouchdown();
    GradeLanding();
    EXPECT_EQ(g_landingResult.rows[2].value, "1499");
}

TEST_F(MonitorFixture, ADecodedPitchOfOneTenthIsOkay) {
    SetGoodTouchdown();
    FlightSample s{};
    s.pitch = -0.1;
    g_landingMonitor.touchdownSnapshot = DecodeFlightSample(s);
    GradeLanding();
    EXPECT_EQ(g_landingResult.rows[5].value, "0.1");
    EXPECT_EQ(g_landingResult.rows[5].grade, "Okay");
}

TEST_F(MonitorFixture, ARunway36LandingAcrossNorthGradesItsSmallSideslip) {
    SetGoodTouchdown();
    FlightSample s{};
    s.headingMagnetic = 359.0;
    s.groundTrackMagnetic = 1.0;
    g_landingMonitor.touchdownSnapshot = DecodeFlightSample(s);
    GradeLanding();
    EXPECT_EQ(g_landingResult.rows[7].value, "359.0 [2.0]");
    EXPECT_EQ(g_landingResult.rows[7].grade, "Perfect!");
}

} // namespace
