// The landing record's JSON form reads back to the record it was written from.
#include "analysis/RecordJson.h"

#include "analysis/JsonValue.h"
#include "analysis/Measures.h"
#include "tests/analysis/SyntheticFlight.h"

#include <cmath>
#include <gtest/gtest.h>

namespace analysis::testing {
namespace {

LandingRecord BouncedRecord(const std::optional<AnalysisRunway>& runway) {
    FlightShape shape;
    shape.runway.airport = "TE\"ST\\";
    shape.runway.label = "09\tL";
    shape.seconds = 12.0;
    shape.heightFt = [](double t) {
        const double x = t - 4.5;
        return t < 4.0 ? 20.0 - 5.0 * t : (x > 0.0 && x < 1.0 ? 16.0 * x * (1.0 - x) : 0.0);
    };
    LandingRecord r;
    r.runway = runway;
    r.samples = Fly(shape);
    r.contactIndex = FirstContact(r.samples);
    r.measures = MeasureLanding(r.samples, r.contactIndex, r.runway);
    return r;
}

TEST(RecordJson, ReadsBackToTheSameRecord) {
    AnalysisRunway runway = EastRunway();
    runway.airport = "P\"H\\NL";
    // Quotes, a backslash, a newline and a control character all need escaping. The raw newline
    // matters most, since a record has to stay on one line.
    runway.label = "08L\n\x01";
    // Once with a runway and once without, so that the absent runway and the measures it leaves
    // empty make the round trip too.
    for (const std::optional<AnalysisRunway>& r :
         {std::optional(runway), std::optional<AnalysisRunway>()}) {
        const LandingRecord record = BouncedRecord(r);
        ASSERT_EQ(record.measures.bounces.size(), 1u);
        const std::string line = RecordToJson(record);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const std::optional<LandingRecord> back = RecordFromJson(line);
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == record);
        // Writing the copy again must give the same text, so no number may lose digits on the way.
        EXPECT_EQ(RecordToJson(*back), line);
    }
}

TEST(RecordJson, TheFormIsPlainJsonWithNamedFields) {
    const std::optional<JsonValue> root = ParseJson(RecordToJson(BouncedRecord(EastRunway())));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Find("version")->number, 1.0);
    EXPECT_EQ(root->Find("fields")->items.size(), kAnalysisFields);
    // Pins the place of one column: a field inserted ahead of it shifts the index and fails here.
    EXPECT_EQ(root->Find("fields")->items[10].text, "g");
    EXPECT_EQ(root->Find("bounces")->items.size(), 1u);
    EXPECT_EQ(root->Find("gates")->items[0].Find("gate_ft")->number, 1000.0);
    EXPECT_NE(root->Find("criteria")->Find("source")->text.find("Flight Safety Foundation"),
              std::string::npos);
}

TEST(RecordJson, TheReaderTakesTheFieldsInAnyOrder) {
    const LandingRecord record = BouncedRecord(EastRunway());
    std::string line = RecordToJson(record);
    // The first two columns swapped in the names and in every row.
    std::optional<JsonValue> root = ParseJson(line);
    ASSERT_TRUE(root);
    const std::string names = "\"fields\":[\"t\",\"lat\",";
    const std::size_t at = line.find(names);
    ASSERT_NE(at, std::string::npos);
    line.replace(at, names.size(), "\"fields\":[\"lat\",\"t\",");
    std::string rows;
    // Builds the start of each row with the writer's own number format, then swaps its two cells.
    // Sample times differ from row to row, and the leading bracket ties the match to the start of
    // a row.
    for (const AnalysisSample& s : record.samples) {
        std::string row;
        AppendJsonNumber(row, s.latitudeDeg);
        row += ',';
        AppendJsonNumber(row, s.timeS);
        std::string old;
        AppendJsonNumber(old, s.timeS);
        old += ',';
        AppendJsonNumber(old, s.latitudeDeg);
        const std::size_t cell = line.find("[" + old + ",");
        ASSERT_NE(cell, std::string::npos);
        // Starts one past the match to keep the bracket.
        line.replace(cell + 1, old.size(), row);
    }
    const std::optional<LandingRecord> back = RecordFromJson(line);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == record);
}

// Records stored before the pitch was sampled: every other field reads back, the pitch as unknown.
TEST(RecordJson, ARecordWithoutThePitchReadsWithThePitchUnknown) {
    LandingRecord record = BouncedRecord(EastRunway());
    for (AnalysisSample& s : record.samples) {
        // A value that is exact in binary and has a short decimal form, so it can be found as text
        // below.
        s.pitchDeg = -7.25;
    }
    std::string line = RecordToJson(record);
    auto removeAll = [&line](const std::string& what, const std::string& by) {
        std::size_t removed = 0;
        // The search resumes at the replaced spot, which ends only because the replacement does
        // not contain the text sought.
        for (std::size_t at = line.find(what); at != std::string::npos; at = line.find(what, at)) {
            line.replace(at, what.size(), by);
            ++removed;
        }
        return removed;
    };
    // The closing bracket in both patterns requires the pitch to be the last column. The counts
    // prove that the name went once and the value once for each sample, 721 for 12 s.
    ASSERT_EQ(removeAll(",\"pitch\"]", "]"), 1u);
    ASSERT_EQ(removeAll(",-7.25]", "]"), record.samples.size());
    const std::optional<LandingRecord> back = RecordFromJson(line);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->samples.size(), record.samples.size());
    for (std::size_t i = 0; i < record.samples.size(); ++i) {
        EXPECT_TRUE(std::isnan(back->samples[i].pitchDeg)) << i;
        AnalysisSample same = back->samples[i];
        // NaN is unequal even to itself, so the pitch is copied over before the other fields are
        // compared.
        same.pitchDeg = record.samples[i].pitchDeg;
        EXPECT_EQ(same, record.samples[i]) << i;
    }
    EXPECT_EQ(back->measures, record.measures);
}

TEST(RecordJson, RefusesWhatIsNotARecord) {
    const std::string good = RecordToJson(BouncedRecord(EastRunway()));
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        // If the text is not found, replace throws, so a changed spelling fails the test instead
        // of passing an unedited record.
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Covers text that is not JSON, JSON of the wrong shape, cut or trailing text, another
    // version, misspelt keys and columns, a gate that is no object, a negative index and 200
    // nested arrays.
    const std::string cases[] = {
        "",
        "{}",
        "[1,2]",
        good.substr(0, good.size() / 2),
        good + "x",
        replaced("\"version\":1", "\"version\":2"),
        replaced("\"peak_g\":", "\"peak_G\":"),
        replaced("\"fields\":[\"t\",", "\"fields\":[\"time\","),
        replaced("\"gates\":[{", "\"gates\":[1,{"),
        replaced("\"contact_index\":", "\"contact_index\":-"),
        std::string(200, '[') + std::string(200, ']'),
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line.substr(0, 60));
        EXPECT_FALSE(RecordFromJson(line));
    }
}

} // namespace
} // namespace analysis::testing
