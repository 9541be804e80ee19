// Reading the lines of a recorded flight.
#include "landing/Landing.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct LineCase {
    std::string line;
    bool firstLine;
    TraceLine expected;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class TraceLineKind : public ::testing::TestWithParam<LineCase> {};

TEST_P(TraceLineKind, IsRecognised) {
    const LineCase& c = GetParam();
    TraceRecord record{};
    EXPECT_EQ(ParseTraceLine(c.line, c.firstLine, record), c.expected);
}

constexpr TraceLine kSkip = TraceLine::Skipped;
constexpr TraceLine kRecord = TraceLine::Record;
constexpr TraceLine kBad = TraceLine::Invalid;

INSTANTIATE_TEST_SUITE_P(
    Lines, TraceLineKind,
    ::testing::Values(LineCase{"", false, kSkip}, LineCase{"  \t", false, kSkip},
                      LineCase{"\r", false, kSkip}, LineCase{"# approach to 33L", false, kSkip},
                      LineCase{"kind,time_ms,...", true, kSkip},
                      LineCase{"kind,time_ms,...", false, kBad},
                      LineCase{"F,1000,130,250,-3,0,90,0,131,-700,91", false, kRecord},
                      LineCase{"F,1000,130,250,-3,0,90,0,131,-700,91\r", false, kRecord},
                      LineCase{"F, 1000 , 130,250,-3,0,90,0,131,-700,1e2", false, kRecord},
                      LineCase{"L,0,1,-3.5", false, kRecord},
                      LineCase{"L,86399999,0,0", false, kRecord},
                      LineCase{"L,86400000,0,0", false, kBad}, LineCase{"L,-1,0,0", false, kBad},
                      LineCase{"L,1.5,0,0", false, kBad}, LineCase{"L,1000,1", false, kBad},
                      LineCase{"L,1000,1,2,3", false, kBad}, LineCase{"L,1000,1,", false, kBad},
                      LineCase{"L,1000,yes,2", false, kBad}, LineCase{"L,1000,1,2x", false, kBad},
                      LineCase{"L,1000,1,nan", false, kBad}, LineCase{"L,1000,1,inf", false, kBad},
                      LineCase{"F,1000,130,250,-3,0,90,0,131,-700", false, kBad},
                      LineCase{"F,1000,130,250,-3,0,90,0,131,-700,91,5", false, kBad},
                      LineCase{"F,1000,130,250,-3,0,90,0,131,-700,91,,,,,,,,,", false, kBad},
                      LineCase{"f,1000,130,250,-3,0,90,0,131,-700,91", false, kBad},
                      LineCase{"X,1000", false, kBad}, LineCase{"F", false, kBad},
                      LineCase{" # not at the start", false, kBad},
                      LineCase{std::string("L,1000,1\0,2", 11), false, kBad}));

TEST(TraceRecord, CarriesTheValuesInTheirOrder) {
    TraceRecord record{};
    ASSERT_EQ(ParseTraceLine("F,50000000,1.5,2.5,3.5,4.5,5.5,1,7.5,-8.5,9.5", false, record),
              TraceLine::Record);
    EXPECT_EQ(record.kind, TraceRecord::Kind::Flight);
    EXPECT_EQ(record.timeMs, 50'000'000);
    const FlightSample& s = record.flight;
    EXPECT_EQ(s.groundVelocity, 1.5);
    EXPECT_EQ(s.altAboveGround, 2.5);
    EXPECT_EQ(s.pitch, 3.5);
    EXPECT_EQ(s.bank, 4.5);
    EXPECT_EQ(s.headingMagnetic, 5.5);
    EXPECT_EQ(s.simOnGround, 1.0);
    EXPECT_EQ(s.airspeedIndicated, 7.5);
    EXPECT_EQ(s.verticalSpeed, -8.5);
    EXPECT_EQ(s.groundTrackMagnetic, 9.5);

    ASSERT_EQ(ParseTraceLine("L,7,1,-3.25", false, record), TraceLine::Record);
    EXPECT_EQ(record.kind, TraceRecord::Kind::Localizer);
    EXPECT_EQ(record.timeMs, 7);
    EXPECT_EQ(record.localizer.hasLocalizer, 1.0);
    EXPECT_EQ(record.localizer.cdi, -3.25);
}

TEST(TraceRecord, AnInvalidLineLeavesTheRecordAlone) {
    TraceRecord record{};
    ASSERT_EQ(ParseTraceLine("L,7,1,-3.25", false, record), TraceLine::Record);
    EXPECT_EQ(ParseTraceLine("L,9,1,oops", false, record), TraceLine::Invalid);
    EXPECT_EQ(record.timeMs, 7);
    EXPECT_EQ(record.localizer.cdi, -3.25);
}

} // namespace
