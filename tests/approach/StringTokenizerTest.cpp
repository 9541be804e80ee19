#include "approach/Approach.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TokenizerCase {
    const char* name;
    const char* line;
    const char* delimiters;
    bool trim;
    std::vector<std::string> tokens; // the real tokens, before the empty one after the last
};

void PrintTo(const TokenizerCase& c, std::ostream* out) {
    *out << c.name;
}

class StringTokenizerTest : public ::testing::TestWithParam<TokenizerCase> {};

TEST_P(StringTokenizerTest, SplitsTheLineInPlace) {
    const TokenizerCase& c = GetParam();
    std::string line = c.line;
    CStringTokenizer tokens(line.data(), c.delimiters, c.trim);
    for (const std::string& expected : c.tokens) {
        const char* token = tokens.NextToken(c.delimiters);
        EXPECT_EQ(token, expected);
        EXPECT_TRUE(token >= line.data() && token <= line.data() + line.size())
            << "a real token points into the line";
    }
    // The call after the last token and every later one give an empty text.
    for (int later = 0; later < 3; ++later) {
        EXPECT_STREQ(tokens.NextToken(c.delimiters), "") << "call " << later << " after the last";
    }
}

const TokenizerCase kTokenizerCases[] = {
    {"PlainColumns", "a,b,c", ",", true, {"a", "b", "c"}},
    {"TwoSeparatorsGiveAnEmptyToken", "a,,b", ",", true, {"a", "", "b"}},
    {"LeadingSeparator", ",a", ",", true, {"", "a"}},
    {"TrailingSeparatorGivesAnEmptyLastToken", "a,", ",", true, {"a", ""}},
    {"EmptyLine", "", ",", true, {}},
    {"TrailingBlanksAndTabsGo", "a \t ,b\t", ",", true, {"a", "b"}},
    {"LeadingBlanksStay", "  a, b ,\tc", ",", true, {"  a", " b", "\tc"}},
    {"OnlyBlanksBecomeEmpty", " \t ,x", ",", true, {"", "x"}},
    {"BlanksInsideStay", "a b ,c", ",", true, {"a b", "c"}},
    {"WithoutTrimmingBlanksStay", "a \t,b ", ",", false, {"a \t", "b "}},
    {"AnyOfSeveralDelimiters", "a;b,c", ",;", true, {"a", "b", "c"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, StringTokenizerTest, ::testing::ValuesIn(kTokenizerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringTokenizer, OverwritesSeparatorsAndTrailingBlanksWithTerminators) {
    std::string line = "ab ,c";
    CStringTokenizer tokens(line.data(), ",", true);
    tokens.NextToken(",");
    EXPECT_EQ(line, std::string("ab\0\0c", 5));
}

} // namespace
