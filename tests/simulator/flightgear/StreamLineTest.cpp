// The generic-protocol line: the protocol file fgfs writes by and the parser that reads it
// must list the same fields in the same order, and a damaged line is never taken.
#include "simulator/flightgear/StreamLine.h"

#include "simulator/flightgear/StreamFields.h"
#include "tests/simulator/flightgear/StreamLines.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

using simulator::flightgear::FieldType;
using simulator::flightgear::ParseStreamLine;
using simulator::flightgear::StreamFields;

// Gives the whole text of a file under resources/flightgear, found from VREK_SOURCE_DIR or, when
// that is not set, from the working directory. A file that cannot be opened comes back as an empty
// string and raises no error, so a test has to notice the emptiness itself.
std::string ReadResource(const std::string& relative) {
    const char* source = std::getenv("VREK_SOURCE_DIR");
    std::ifstream in(std::string(source != nullptr ? source : ".") + "/resources/flightgear/" +
                     relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProtocolFile, ListsTheParsersFieldsInOrder) {
    std::string xml = ReadResource("Protocol/vrek.xml");
    // Matches a chunk only where type, format and node follow one another with nothing but white
    // space between them. A chunk laid out otherwise is passed over, and shows up below as a wrong
    // count.
    std::regex chunk(R"(<type>(\w+)</type>\s*<format>[^<]*</format>\s*<node>([^<]+)</node>)");
    std::vector<std::pair<std::string, std::string>> chunks;
    for (std::sregex_iterator i(xml.begin(), xml.end(), chunk), end; i != end; ++i) {
        chunks.emplace_back((*i)[1], (*i)[2]);
    }
    auto fields = StreamFields();
    // Has to stop the test, as the loop indexes chunks by the parser's count. A protocol file that
    // could not be read ends here too, with no chunks.
    ASSERT_EQ(chunks.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(chunks[i].second, fields[i].property) << "field " << i;
        // Whatever is neither Double nor Bool is expected as "int", so a new FieldType needs its
        // own branch here.
        const char* type = fields[i].type == FieldType::Double ? "double"
                           : fields[i].type == FieldType::Bool ? "bool"
                                                               : "int";
        EXPECT_EQ(chunks[i].first, type) << fields[i].property;
    }
    EXPECT_NE(xml.find("<var_separator>,</var_separator>"), std::string::npos);
    // The loop compares the two lists only with each other, so a field dropped from both would
    // still pass; these two are therefore asked for by name.
    EXPECT_NE(xml.find("/fdm/jsbsim/simulation/sim-time-sec"), std::string::npos);
    EXPECT_NE(xml.find("/vrek/hot-key-count"), std::string::npos);
}

// fgfs stops on a modal box for a file it cannot parse; a double hyphen inside a comment is the
// easiest way to write one.
TEST(ProtocolFile, OurFilesHaveNoDoubleHyphenInComments) {
    for (const char* file : {"Protocol/vrek.xml", "vrek-keys.xml", "vrek-nasal.xml.in"}) {
        std::string xml = ReadResource(file);
        // An empty text has no comment to look at, so without this a missing file would pass.
        ASSERT_FALSE(xml.empty()) << file;
        for (std::size_t at = xml.find("<!--"); at != std::string::npos;
             at = xml.find("<!--", at + 1)) {
            // The search starts behind the four characters of the opening mark, so that its own
            // hyphens are not taken for part of the closing one.
            std::size_t end = xml.find("-->", at + 4);
            ASSERT_NE(end, std::string::npos) << file;
            EXPECT_EQ(xml.substr(at + 4, end - at - 4).find("--"), std::string::npos) << file;
        }
    }
}

TEST(StreamLine, ReadsEveryFieldInFlightGearsTerms) {
    auto sample = ParseStreamLine(fgtest::Line({{"/fdm/jsbsim/simulation/sim-time-sec", "12.5"},
                                                {"/position/latitude-deg", "21.325247123"},
                                                {"/orientation/pitch-deg", "-2.75"},
                                                {"/gear/gear[2]/wow", "1"},
                                                {"/instrumentation/nav[0]/nav-loc", "1"},
                                                {"/vrek/hot-key-count", "3"},
                                                {"/controls/engines/engine/throttle", "0.625"},
                                                {"/surface-positions/flap-pos-norm", "0.3333"}}));
    ASSERT_TRUE(sample);
    EXPECT_DOUBLE_EQ(sample->simTimeSec, 12.5);
    EXPECT_DOUBLE_EQ(sample->latitudeDeg, 21.325247123);
    EXPECT_DOUBLE_EQ(sample->pitchDeg, -2.75);
    // Line fills the fields not named with 0, so wheel 0 and nav 1 must stay false: a value stored
    // under the wrong index fails here.
    EXPECT_FALSE(sample->wow[0]);
    EXPECT_TRUE(sample->wow[2]);
    EXPECT_TRUE(sample->nav[0].localizer);
    EXPECT_FALSE(sample->nav[1].localizer);
    EXPECT_EQ(sample->hotKeyCount, 3);
    EXPECT_DOUBLE_EQ(sample->throttle, 0.625);
    EXPECT_DOUBLE_EQ(sample->flaps, 0.3333);
}

TEST(StreamLine, RefusesDamagedLines) {
    std::string good = fgtest::Line({});
    // The undamaged line has to be taken first, or the refusals below would prove nothing about
    // the damage.
    ASSERT_TRUE(ParseStreamLine(good));
    // The cases cut at the first or last comma, so that one field is damaged whatever its name.
    // The numbers given to named fields are finite doubles, so a test for infinity alone would let
    // them through: 1e307 ft/s, for one, overflows only when multiplied by 60 for ft/min. The last
    // case is one below the smallest 32-bit int.
    struct Case {
        const char* what;
        std::string line;
    } cases[] = {
        {"empty", ""},
        {"one field short", good.substr(0, good.rfind(','))},
        {"one field too many", good + ",0"},
        {"a field empty", "," + good.substr(good.find(',') + 1)},
        {"a word", "x" + good.substr(good.find(','))},
        {"cut in a number", good.substr(0, good.size() - 1) + "1.2.3"},
        {"not a number", "nan" + good.substr(good.find(','))},
        {"a speed no aircraft has", fgtest::Line({{"/velocities/vertical-speed-fps", "1e307"}})},
        {"a heading no aircraft has", fgtest::Line({{"/orientation/heading-deg", "-1.7e308"}})},
        {"a counter beyond fgfs's int", fgtest::Line({{"/vrek/hot-key-count", "1e300"}})},
        {"a counter below fgfs's int", fgtest::Line({{"/vrek/hot-key-count", "-2147483649"}})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ParseStreamLine(c.line)) << c.what;
    }
}

// A value no aircraft can have is damage or forgery, however finite: the line is refused whole.
TEST(StreamLine, RefusesAValueOutsideTheFieldsPhysicalBounds) {
    // Each row changes one field of a line that is otherwise taken, so the result hangs on that
    // value alone. The limits themselves belong to the range: latitude -90, airspeed 4000 and
    // throttle 1 are taken, while -90.5, 4000.5 for the true airspeed and 1.5 are not. Zero must
    // lie within every field's bounds, since Line writes it for the fields not named.
    const struct {
        const char* property;
        const char* value;
        bool taken;
    } cases[] = {
        {"/position/latitude-deg", "999999999", false},
        {"/position/latitude-deg", "-90.5", false},
        {"/position/latitude-deg", "-90", true},
        {"/position/longitude-deg", "180.25", false},
        {"/position/longitude-deg", "-179.99", true},
        {"/velocities/vertical-speed-fps", "1e9", false}, // 6.0e10 ft/min
        {"/velocities/vertical-speed-fps", "-6800", true},
        {"/velocities/airspeed-kt", "-1e9", false},
        {"/velocities/airspeed-kt", "4000", true},
        {"/fdm/jsbsim/velocities/vtrue-kts", "4000.5", false},
        {"/velocities/groundspeed-kt", "-4001", false},
        {"/position/altitude-ft", "-2000.5", false},
        {"/position/altitude-ft", "400000", true},
        {"/position/altitude-agl-ft", "400001", false},
        {"/orientation/pitch-deg", "90.5", false},
        {"/orientation/pitch-deg", "-90", true},
        {"/orientation/roll-deg", "-180.5", false},
        {"/orientation/track-magnetic-deg", "720.5", false},
        {"/fdm/jsbsim/simulation/sim-time-sec", "-0.5", false},
        {"/gear/gear[0]/wow", "2", false},
        {"/instrumentation/nav[1]/in-range", "-1", false},
        {"/instrumentation/nav[0]/gs-needle-deflection-norm", "10.5", false},
        {"/environment/density-slugft3", "0.5", false},
        {"/environment/density-slugft3", "-0.001", false},
        {"/controls/engines/engine/throttle", "1", true},
        {"/controls/engines/engine/throttle", "1.5", false},
        {"/surface-positions/flap-pos-norm", "-0.25", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseStreamLine(fgtest::Line({{c.property, c.value}})).has_value(), c.taken)
            << c.property << " = " << c.value;
    }
}

// The bounds on a number leave every value fgfs writes for an aircraft, however far it flies.
TEST(StreamLine, TakesTheLargestValuesFlightGearWrites) {
    // The clock stands at ten days and half a second (10 x 86400 + 0.5). The heading is nearly two
    // full turns below zero and must come out as written, not wrapped into 0 to 360.
    auto sample = ParseStreamLine(fgtest::Line({{"/fdm/jsbsim/simulation/sim-time-sec", "864000.5"},
                                                {"/position/altitude-ft", "-1500.25"},
                                                {"/position/altitude-agl-ft", "99999.75"},
                                                {"/velocities/groundspeed-kt", "2500"},
                                                {"/orientation/heading-deg", "-719.5"},
                                                {"/velocities/vertical-speed-fps", "-650.5"},
                                                {"/vrek/hot-key-count", "2147483647"}}));
    ASSERT_TRUE(sample);
    EXPECT_DOUBLE_EQ(sample->simTimeSec, 864000.5);
    EXPECT_DOUBLE_EQ(sample->altitudeAglFt, 99999.75);
    EXPECT_DOUBLE_EQ(sample->headingTrueDeg, -719.5);
    EXPECT_EQ(sample->hotKeyCount, 2147483647);
    // The lowest counter needs a line of its own, as the map holds one value for each property.
    auto lowest = ParseStreamLine(fgtest::Line({{"/vrek/hot-key-count", "-2147483648"}}));
    ASSERT_TRUE(lowest);
    // The suffix makes the literal at least 64 bits wide: 2147483648, before the minus is applied,
    // does not fit a 32-bit int.
    EXPECT_EQ(lowest->hotKeyCount, -2147483648LL);
}

} // namespace
