#include "approach/Approach.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class AirportLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunwayTableForTest();
        path = folder.Write("r4.csv", "RKSI,0151,1,2\nRKSI,0332,1,2\nRKSS,0140,1,2\n");
    }
    void TearDown() override { ResetRunwayTableForTest(); }

    vrektest::TempFolder folder;
    std::string path;
    ScriptedPrompts prompts;
};

TEST_F(AirportLookupTest, FourCharactersLookUpTheUpperCasedCode) {
    const struct {
        const char* typed;
        const char* code;
        std::vector<std::string> labels;
    } cases[] = {
        {"RKSI", "RKSI", {"15L", "33R"}},
        {"rksi", "RKSI", {"15L", "33R"}},
        {"rKsS", "RKSS", {"14"}},
    };
    for (const auto& c : cases) {
        const std::optional<AirportLookupResult> result = OnAirportChanged(c.typed, prompts, path);
        ASSERT_TRUE(result) << c.typed;
        EXPECT_EQ(result->code, c.code);
        EXPECT_EQ(result->labels, c.labels) << c.typed;
        EXPECT_EQ(GetRunwayTable().size(), c.labels.size());
    }
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(AirportLookupTest, AnyOtherLengthChangesNothing) {
    ASSERT_TRUE(OnAirportChanged("RKSS", prompts, path));
    for (const char* typed : {"", "RKS", "RKSIX", "rks"}) {
        EXPECT_FALSE(OnAirportChanged(typed, prompts, path)) << typed;
        ASSERT_EQ(GetRunwayTable().size(), 1u) << typed;
        EXPECT_EQ(GetRunwayTable()[0].label, "14");
    }
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(AirportLookupTest, AnUnknownCodeEmptiesTheList) {
    ASSERT_TRUE(OnAirportChanged("RKSI", prompts, path));
    const std::optional<AirportLookupResult> result = OnAirportChanged("RKPC", prompts, path);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->labels.empty());
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"Cannot find airport!"});
}

TEST_F(AirportLookupTest, ACancelledDialogRefillsTheListFromTheTableAsItWas) {
    ASSERT_TRUE(OnAirportChanged("RKSI", prompts, path));
    prompts.QueueOpenFile(std::nullopt);
    const std::string missing = (folder.Path() / "gone.csv").string();
    const std::optional<AirportLookupResult> result = OnAirportChanged("RKSS", prompts, missing);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, "RKSS");
    EXPECT_EQ(result->labels, (std::vector<std::string>{"15L", "33R"}));
    EXPECT_EQ(prompts.BoxTexts(),
              std::vector<std::string>{"Cannot open data file! [" + missing + "]"});
}

// Characters, not bytes, are counted, in the locale's encoding.
TEST_F(AirportLookupTest, CountsCharactersOfTheLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    EXPECT_FALSE(AirportCodeFromText("\xC3\xA4"
                                     "bc")); // three characters in four bytes
    EXPECT_EQ(AirportCodeFromText("\xC3\xA4"
                                  "bcd"),
              "\xC3\x84"
              "BCD");
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
