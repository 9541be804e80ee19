#include "approach/Approach.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/simport/RecordingSimPort.h"
#include "tests/support/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kind = PromptRecord::Kind;

bool SameBytes(const StartPosition& a, const StartPosition& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runway index: 0 has an ILS, 1 none ("0"), 2 an empty ILS column, 3 lies 2000 ft below sea
// level, 4 an ILS text that only looks like none.
constexpr const char* kRunways = "RKSI,0151,37.46,126.44,23,150,0,110.9,0,0\n"
                                 "RKSI,0332,37.47,126.45,23,330,0,0,0,0\n"
                                 "RKSI,0090,37.48,126.46,23,90,0,,0,0\n"
                                 "RKSI,0270,37.49,126.47,-2000,270,0,108.5,0,0\n"
                                 "RKSI,0180,37.50,126.48,23,180,0, 0,0,0\n";

class SetPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStartPositionForTest();
        ResetRunwayTableForTest();
        platform::simport::InstallSimPort(&simulator);
        ScriptedPrompts loading;
        ASSERT_EQ(LoadRunways("RKSI", loading, folder.Write("r4.csv", kRunways)),
                  RunwayLookup::Found);
        DisarmStartPosition();
    }
    void TearDown() override {
        platform::simport::InstallSimPort(nullptr);
        ResetStartPositionForTest();
        ResetRunwayTableForTest();
    }

    // Arms runway 0's 8NM start as an earlier Set! would have.
    StartPosition ArmEarlierStart() {
        OnSetPosition(0, Pattern8NM, prompts);
        prompts.ClearShown();
        return ReadStartPosition();
    }

    vrektest::TempFolder folder;
    ScriptedPrompts prompts;
    platform::simport::RecordingSimPort simulator;
};

TEST_F(SetPositionTest, ArmsTheStartAndShowsTheChecklist) {
    const struct {
        int index;
        const char* ilsShown;
    } cases[] = {{0, "110.9"}, {1, ""}, {2, ""}, {4, " 0"}};
    for (const auto& c : cases) {
        prompts.ClearShown();
        OnSetPosition(c.index, Pattern12NMLeft, prompts);
        EXPECT_EQ(prompts.Shown(),
                  (std::vector<PromptRecord>{{Kind::Checklist, c.ilsShown, {}, std::nullopt}}))
            << "runway " << c.index;
        const StartPosition armed = ReadStartPosition();
        const std::optional<StartPosition> expected =
            StartPositionFor(GetRunwayTable()[c.index], Pattern12NMLeft);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(SameBytes(armed, *expected)) << "runway " << c.index;
    }
}

TEST_F(SetPositionTest, RefusesWhileNotConnected) {
    const StartPosition earlier = ArmEarlierStart();
    simulator.SetConnected(false);
    OnSetPosition(1, Pattern4NM, prompts);
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"NOT connected with FSX!"});
    EXPECT_EQ(prompts.Shown().size(), 1u);
    EXPECT_TRUE(SameBytes(ReadStartPosition(), earlier));
}

TEST_F(SetPositionTest, AFailedSetKeepsTheArmedStart) {
    const StartPosition earlier = ArmEarlierStart();
    ASSERT_GE(earlier.Altitude, 0.0);
    const struct {
        const char* name;
        int index;
        ApproachPattern pattern;
    } cases[] = {
        {"no runway selected", -1, Pattern4NM},
        {"index past the table", 5, Pattern8NM},
        {"start below sea level", 3, Pattern4NM},
    };
    for (const auto& c : cases) {
        prompts.ClearShown();
        OnSetPosition(c.index, c.pattern, prompts);
        EXPECT_EQ(prompts.Shown(),
                  (std::vector<PromptRecord>{{Kind::MessageBox, "Position Set Failed!", {}, {}}}))
            << c.name;
        EXPECT_TRUE(SameBytes(ReadStartPosition(), earlier)) << c.name;
    }
}

TEST_F(SetPositionTest, ARunwayBelowSeaLevelArmsTheHigherPatterns) {
    OnSetPosition(3, Pattern8NM, prompts);
    EXPECT_EQ(prompts.Shown(),
              (std::vector<PromptRecord>{{Kind::Checklist, "108.5", {}, std::nullopt}}));
    EXPECT_EQ(ReadStartPosition().Altitude, 540.0);
}

TEST(ComputeStartPosition, AnEmptyTableFailsForEveryPattern) {
    ResetStartPositionForTest();
    ResetRunwayTableForTest();
    DisarmStartPosition();
    for (ApproachPattern pattern :
         {Pattern4NM, Pattern8NM, Pattern12NM, Pattern12NMLeft, Pattern12NMRight}) {
        EXPECT_FALSE(ComputeStartPosition(pattern, 0)) << pattern;
        EXPECT_EQ(ReadStartPosition().Altitude, -1.0);
    }
}

} // namespace
