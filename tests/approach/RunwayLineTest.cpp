#include "approach/Approach.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

RunwayRecord Parse(std::string line) {
    return ParseRunwayLine(line.data());
}

TEST(ParseRunwayLine, TakesEveryColumnOfARealLine) {
    const RunwayRecord r = Parse("RKSI,0151,37.46,126.44,23,150.2,12467, 110.9,197,-7.5,extra");
    EXPECT_EQ(r.label, "15L");
    EXPECT_EQ(r.latitude, 37.46);
    EXPECT_EQ(r.longitude, 126.44);
    EXPECT_EQ(r.elevation, 23);
    EXPECT_EQ(r.heading, 150.2);
    EXPECT_EQ(r.column7, 12467);
    EXPECT_EQ(r.ilsFrequency, " 110.9");
    EXPECT_EQ(r.column9, 197);
    EXPECT_EQ(r.headingOffset, -7.5);
}

TEST(ParseRunwayLine, BuildsTheLabelFromColumnTwo) {
    const struct {
        const char* column;
        const char* label;
    } cases[] = {
        {"0090", "09"}, {"0271", "27L"},     {"0362", "36R"},    {"0183", "18X"}, {"1800", "180"},
        {"", ""},       {"0271  \t", "27L"}, {" 0271", " 027L"}, // a blank first: no zero to drop
        {"0", ""},      {"01", "L"},         {"009", "0X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(std::string("RKSI,") + c.column + ",1,2").label, c.label)
            << "column 2 \"" << c.column << "\"";
    }
}

TEST(ParseRunwayLine, ReadsNumbersLikeTheStandardConversion) {
    const struct {
        const char* column;
        double decimal;
        std::int32_t integer;
    } cases[] = {
        {"37.5", 37.5, 37},
        {"  -7.25", -7.25, -7},
        {"+5", 5.0, 5},
        {"1e2", 100.0, 1},
        {"12abc", 12.0, 12},
        {"abc", 0.0, 0},
        {"", 0.0, 0},
        {".5", 0.5, 0},
        {"--1", 0.0, 0},
        {"1.5.5", 1.5, 1},
        {" \t-0.0", -0.0, 0},
        {"2147483647", 2147483647.0, 2147483647},
        {"-2147483648", -2147483648.0, INT32_MIN},
        // Beyond the range the number is held at its end: the largest integer, infinity, or 0.
        {"2147483648", 2147483648.0, INT32_MAX},
        {"-2147483649", -2147483649.0, INT32_MIN},
        {"99999999999999999999999", 1e23, INT32_MAX},
        {"-99999999999999999999999", -1e23, INT32_MIN},
        {"1e999", HUGE_VAL, 1},
        {"-1e999", -HUGE_VAL, -1},
        {"-0.000001e999x", -HUGE_VAL, 0},
        {"1e-999", 0.0, 1},
        {"-1e-999", -0.0, -1},
        {"1000e-999999999999999999", 0.0, 1000},
        {"0.0001e312", 1e308, 0},
        {"10000e-328", 0.0, 10000},
        {"0.01e310", 1e308, 0},
        // A sign alone, or a sign before anything but digits, holds no number: 0, not -0.
        {"-", 0.0, 0},
        {" -.", 0.0, 0},
        {"-x", 0.0, 0},
        {"-e5", 0.0, 0},
        {"+", 0.0, 0},
        {"-.5", -0.5, 0},
    };
    for (const auto& c : cases) {
        const std::string v = c.column;
        const RunwayRecord r = Parse("RKSI,0090," + v + ",0," + v);
        EXPECT_EQ(r.latitude, c.decimal) << "decimal \"" << c.column << "\"";
        // -0 and 0 compare equal; the sign shows when the number is printed.
        EXPECT_EQ(std::signbit(r.latitude), std::signbit(c.decimal))
            << "sign of decimal \"" << c.column << "\"";
        EXPECT_EQ(r.elevation, c.integer) << "integer \"" << c.column << "\"";
    }
}

TEST(ParseRunwayLine, MissingColumnsReadAsEmpty) {
    const RunwayRecord r = Parse("RKSI,0271,37.5");
    EXPECT_EQ(r.label, "27L");
    EXPECT_EQ(r.latitude, 37.5);
    EXPECT_EQ(r.longitude, 0.0);
    EXPECT_EQ(r.elevation, 0);
    EXPECT_EQ(r.heading, 0.0);
    EXPECT_EQ(r.column7, 0);
    EXPECT_EQ(r.ilsFrequency, "");
    EXPECT_EQ(r.column9, 0);
    EXPECT_EQ(r.headingOffset, 0.0);
}

// vrek-sim reads the columns where the line stands; they must be the tokens the trainer's
// tokenizer cuts from a terminated copy, whatever the line holds.
TEST(SplitRunwayColumns, GivesTheTokenizersColumns) {
    const std::string lines[] = {
        "RKSI,0151,37.46,126.44,23,150.2,12467, 110.9,197,-7.5",
        "RKSI,0151,37.46,126.44,23,150.2,12467, 110.9,197,-7.5,extra,more",
        "",
        ",",
        "RKSI",
        "RKSI,",
        "RKSI,0090 \t,  37.5\t\t, ,\t,x",
        "RKSI,0090,1,2,3,4,5,6,7,8\r",
        "RKSI,0090,1,2,3,4,5,6,7,,",
        std::string("RKSI,0090,37.5\0,126.5,7", 24),
        std::string("RK\0I,0090,37.5", 15),
        std::string("RKSI,00\0", 9),
        "1234567,",
        "12345678,",
        "123456789,",
        "1234567,1234567,1234567,",
        "ABCD,0271," + std::string(200, '5') + ",126.5" + std::string(40, ' ') + ",3",
        "A,B,C,D,E,F,G,H,I,J,K,L",
    };
    for (const std::string& line : lines) {
        std::string buffer = line + '\0';
        CStringTokenizer tokens(buffer.data(), ",", true);
        const RunwayColumns columns = SplitRunwayColumns(line);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            EXPECT_EQ(columns[k], std::string_view(tokens.NextToken(",")))
                << "column " << k + 1 << " of \"" << line << "\"";
        }
    }
}

// The decimal columns the files are full of are converted without the standard conversion;
// every such text must still give the value it gives, to the last bit: short and long, with
// leading zeros, with many decimals, and with more digits than a double holds exactly.
TEST(ReadRunwayDecimal, GivesTheStandardConversionsValueToTheLastBit) {
    std::mt19937_64 random(25);
    std::vector<std::string> texts = {"9007199254740992",
                                      "9007199254740993",
                                      "900719925474099.3",
                                      "0.9007199254740993",
                                      "1234567890123456789",
                                      "12345678901234567890",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001",
                                      "000000000000000000005.5",
                                      "5.",
                                      ".5",
                                      "0.1",
                                      "0.3",
                                      "123.456789012345678"};
    for (int i = 0; i < 20000; ++i) {
        const auto digits = static_cast<int>(random() % 24) + 1;
        std::string text;
        for (int d = 0; d < digits; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        text.insert(random() % (text.size() + 1), ".");
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        for (const std::string_view sign : {"", "-", "+"}) {
            const double want = sign == "-" ? -expected : expected;
            for (const std::string& column :
                 {std::string(sign) + text, std::string(sign) + text + "x"}) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadRunwayDecimal(column)),
                          std::bit_cast<std::uint64_t>(want))
                    << "\"" << column << "\"";
            }
        }
    }
}

} // namespace
