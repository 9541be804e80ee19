// vrek-sim's X-Plane packets byte by byte, at the offsets X-Plane documents; replies cut, of
// another kind or empty are refused, never read as values.
#include "simulator/xplane/Packets.h"

#include "simulator/xplane/Writes.h"

#include <bit>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace simulator::xplane;

// Puts four bytes together with the lowest first, whatever the byte order of the machine running
// the test. The tests assert the packet's size before reading from it.
std::uint32_t At32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    }
    return v;
}

double At64(const Bytes& b, std::size_t at) {
    // The low half comes first; the shift binds tighter than the or, so only the second word moves
    // up.
    std::uint64_t v = At32(b, at) | static_cast<std::uint64_t>(At32(b, at + 4)) << 32;
    return std::bit_cast<double>(v);
}

// Reads up to the first zero byte, so the text has to be terminated inside the packet.
std::string TextAt(const Bytes& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at));
}

TEST(XPlanePackets, RequestsLieAtTheDocumentedOffsets) {
    Bytes rref = EncodeRrefRequest({60, 7, "sim/flightmodel/position/psi"});
    // 5 bytes of tag, two 4-byte integers and a 400-byte path make 413.
    ASSERT_EQ(rref.size(), 413U);
    // The explicit length 5 keeps the tag's zero byte, which a plain literal would drop.
    EXPECT_EQ(std::string(rref.begin(), rref.begin() + 5), std::string("RREF\0", 5));
    EXPECT_EQ(At32(rref, 5), 60U);
    EXPECT_EQ(At32(rref, 9), 7U);
    EXPECT_EQ(TextAt(rref, 13), "sim/flightmodel/position/psi");
    // The last byte of the path field stays zero.
    EXPECT_EQ(rref[412], 0);

    Bytes dref = EncodeDref({-2.5F, "sim/flightmodel/position/theta"});
    // 5 bytes of tag, a 4-byte float and a 500-byte path make 509.
    ASSERT_EQ(dref.size(), 509U);
    EXPECT_EQ(std::string(dref.begin(), dref.begin() + 5), std::string("DREF\0", 5));
    EXPECT_EQ(std::bit_cast<float>(At32(dref, 5)), -2.5F);
    EXPECT_EQ(TextAt(dref, 9), "sim/flightmodel/position/theta");

    Prel p;
    p.latitudeDeg = 21.3;
    p.longitudeDeg = -157.9;
    p.elevationM = 914.4;
    p.headingTrueDeg = 90.5;
    p.speedMs = 70.0;
    Bytes prel = EncodePrel(p);
    // The last double starts at 61 and takes 8 bytes, which ends the packet at 69.
    ASSERT_EQ(prel.size(), 69U);
    EXPECT_EQ(std::string(prel.begin(), prel.begin() + 5), std::string("PREL\0", 5));
    EXPECT_EQ(At32(prel, 5), 6U); // the start at a latitude, longitude and elevation
    EXPECT_EQ(At32(prel, 9), 0U); // the user's aircraft
    EXPECT_EQ(At64(prel, 29), 21.3);
    EXPECT_EQ(At64(prel, 37), -157.9);
    EXPECT_EQ(At64(prel, 45), 914.4);
    EXPECT_EQ(At64(prel, 53), 90.5);
    EXPECT_EQ(At64(prel, 61), 70.0);
}

TEST(XPlanePackets, APathTooLongForItsFieldIsRefusedNotCut) {
    // The field of 400 bytes must also hold the closing zero, so 399 characters fit and 400 do
    // not. The 500-byte field follows the same rule.
    EXPECT_TRUE(EncodeRrefRequest({1, 0, std::string(400, 'a')}).empty());
    EXPECT_EQ(EncodeRrefRequest({1, 0, std::string(399, 'a')}).size(), 413U);
    EXPECT_TRUE(EncodeDref({1.0F, std::string(500, 'a')}).empty());
}

TEST(XPlanePackets, AnAlertTakesFourLinesEachCutToItsField) {
    Bytes alrt =
        AlertPacket("Touchdown 142 ft/min\nGrade B\n" + std::string(300, 'x') + "\nfour\nfive");
    // Four fields of 240 bytes after the 5-byte tag make 965, so the lines start at 5, 245, 485
    // and 725.
    ASSERT_EQ(alrt.size(), 965U);
    EXPECT_EQ(std::string(alrt.begin(), alrt.begin() + 5), std::string("ALRT\0", 5));
    EXPECT_EQ(TextAt(alrt, 5), "Touchdown 142 ft/min");
    EXPECT_EQ(TextAt(alrt, 245), "Grade B");
    // A field holds 239 characters and its closing zero.
    EXPECT_EQ(TextAt(alrt, 485), std::string(239, 'x'));
    // The rest of the long line, 300 - 239 = 61 characters, runs on into the fourth field, which
    // leaves no room for "four" and "five".
    EXPECT_EQ(TextAt(alrt, 725), std::string(61, 'x'));
}

// Builds a reply as X-Plane sends it: the 5-byte tag, then 8 bytes a pair, the index before the
// value's bits, each lowest byte first.
std::string Reply(std::initializer_list<std::pair<std::int32_t, float>> pairs) {
    std::string p("RREF,", 5);
    for (auto [index, value] : pairs) {
        auto bits = std::bit_cast<std::uint32_t>(value);
        for (std::uint32_t v : {static_cast<std::uint32_t>(index), bits}) {
            for (int i = 0; i < 4; ++i) {
                p.push_back(static_cast<char>(v >> (8 * i)));
            }
        }
    }
    return p;
}

TEST(XPlanePackets, RepliesAreReadPairByPair) {
    std::optional<std::vector<RrefValue>> values = DecodeRrefReply(Reply({{0, 21.5F}, {9, -3.0F}}));
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 2U);
    EXPECT_EQ((*values)[0].index, 0);
    EXPECT_EQ((*values)[0].value, 21.5F);
    EXPECT_EQ((*values)[1].index, 9);
    EXPECT_EQ((*values)[1].value, -3.0F);
}

TEST(XPlanePackets, MalformedRepliesAreRefused) {
    // Two pairs make 5 + 16 = 21 bytes. Cutting 3 leaves the second pair incomplete, and keeping 7
    // leaves 2 bytes of the first index.
    std::string whole = Reply({{0, 1.0F}, {1, 2.0F}});
    struct Case {
        const char* what;
        std::string packet;
    } cases[] = {
        {"empty", ""},
        {"tag only", "RREF"},
        {"cut inside a pair", whole.substr(0, whole.size() - 3)},
        {"cut inside the index", whole.substr(0, 7)},
        {"another kind", "DATA*" + whole.substr(5)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DecodeRrefReply(c.packet)) << c.what;
    }
    // A bare tag decodes to an empty list, which is different from the refusal that returns
    // nothing.
    EXPECT_TRUE(DecodeRrefReply(std::string("RREF,", 5))) << "no values is a reply of none";
}

} // namespace
