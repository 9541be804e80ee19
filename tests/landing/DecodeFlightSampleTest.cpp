// How one flight sample is reduced: truncation, the low 16 bits, signs and the sideslip.
#include "landing/Landing.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

FlightSample Reading(double value) {
    return {value, value, value, value, value, value, value, value, value};
}

struct WholeNumberCase {
    double reading;
    std::uint16_t unsignedField; // groundSpeed, heightAgl and airspeed
    std::int16_t sinkRate;       // from the same reading taken as a vertical speed
};

class DecodeWholeNumbers : public ::testing::TestWithParam<WholeNumberCase> {};

TEST_P(DecodeWholeNumbers, TruncateTowardZeroAndKeepTheLow16Bits) {
    const WholeNumberCase& c = GetParam();
    const DecodedSample d = DecodeFlightSample(Reading(c.reading));
    EXPECT_EQ(d.groundSpeed, c.unsignedField);
    EXPECT_EQ(d.heightAgl, c.unsignedField);
    EXPECT_EQ(d.airspeed, c.unsignedField);
    EXPECT_EQ(d.sinkRate, c.sinkRate);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, DecodeWholeNumbers,
    ::testing::Values(WholeNumberCase{500.9, 500, -500}, WholeNumberCase{300.9, 300, -300},
                      WholeNumberCase{299.9, 299, -299}, WholeNumberCase{0.0, 0, 0},
                      WholeNumberCase{-0.9, 0, 0}, WholeNumberCase{-1.0, 65535, 1},
                      WholeNumberCase{-100.9, 65436, 100}, WholeNumberCase{40.5, 40, -40},
                      WholeNumberCase{65536.0, 0, 0}, WholeNumberCase{70000.7, 4464, -4464},
                      WholeNumberCase{32768.0, 32768, -32768},
                      // Beyond 32 bits, and not a number: 0, whose low 16 bits are 0.
                      WholeNumberCase{1e12, 0, 0}, WholeNumberCase{-1e12, 0, 0},
                      WholeNumberCase{std::numeric_limits<double>::quiet_NaN(), 0, 0}));

struct AngleCase {
    double heading;
    double track;
    float sideslip;
};

class DecodeSideslip : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DecodeSideslip, IsTrackMinusHeadingWithinHalfACircle) {
    const AngleCase& c = GetParam();
    FlightSample s = Reading(0.0);
    s.headingMagnetic = c.heading;
    s.groundTrackMagnetic = c.track;
    EXPECT_EQ(DecodeFlightSample(s).sideslip, c.sideslip);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, DecodeSideslip,
    ::testing::Values(AngleCase{271.4, 268.2, static_cast<float>(268.2 - 271.4)},
                      AngleCase{359.0, 1.0, 2.0f}, AngleCase{1.0, 359.0, -2.0f},
                      AngleCase{0.0, 180.0, 180.0f}, AngleCase{180.0, 0.0, -180.0f},
                      AngleCase{0.0, 180.5, -179.5f}, AngleCase{180.5, 0.0, 179.5f},
                      AngleCase{10.0, 10.0, 0.0f},
                      // Subtracted in full precision, then rounded once.
                      AngleCase{0.1, 0.3, static_cast<float>(0.3 - 0.1)}));

TEST(DecodeFlightSample, AnglesAreRoundedToSinglePrecisionAndPitchTurnsNoseUpPositive) {
    const FlightSample s{0, 0, -0.1, -2.7, 271.4, 0, 0, 0, 271.4};
    const DecodedSample d = DecodeFlightSample(s);
    EXPECT_EQ(d.noseUpPitch, 0.1f);
    EXPECT_EQ(d.bankAngle, -2.7f);
    EXPECT_EQ(d.heading, 271.4f);
}

TEST(DecodeFlightSample, OnGroundIsAnyReadingButZero) {
    for (const double reading : {1.0, 0.5, -1.0}) {
        FlightSample s = Reading(0.0);
        s.simOnGround = reading;
        EXPECT_TRUE(DecodeFlightSample(s).onGround) << reading;
    }
    for (const double reading : {0.0, -0.0}) {
        FlightSample s = Reading(1.0);
        s.simOnGround = reading;
        EXPECT_FALSE(DecodeFlightSample(s).onGround) << reading;
    }
}

} // namespace
