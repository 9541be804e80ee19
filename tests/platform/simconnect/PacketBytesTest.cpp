// The exact bytes each operation puts on the wire, written out field by field from the
// protocol's layouts: header of size, protocol 3, 0xF0000000|type, send id; then the body.
#include "platform/simconnect/SimConnect.h"
#include "tests/platform/simconnect/ClientHarness.h"
#include "tests/platform/simconnect/FakeServer.h"

#include <bit>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace simconnect_test {
namespace {

// Builds an expected packet by hand, independently of the library's own encoder.
class Expect {
public:
    // The size is not known yet, so a zero holds its place until Done fills it in.
    Expect(std::uint32_t type, std::uint32_t sendId) {
        U32(0);
        U32(3);
        U32(0xF0000000u | type);
        U32(sendId);
    }
    // Lowest byte first: 0x21 becomes 21 00 00 00.
    Expect& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    Expect& F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
    // The low half goes first, which makes all eight bytes little-endian: 1.25 is
    // 0x3FF4000000000000 and becomes six zero bytes, then F4 3F.
    Expect& F64(double v) {
        auto bits = std::bit_cast<std::uint64_t>(v);
        return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
    }
    // Adds no terminator; a case that expects one appends Zeros(1).
    Expect& Raw(std::string_view s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    Expect& Zeros(std::size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    // A fixed field: the text, then zeros up to n.
    Expect& Field(std::string_view s, std::size_t n) { return Raw(s).Zeros(n - s.size()); }
    // The size counts the whole packet including its header, so an operation without a body states
    // 16.
    Bytes Done() {
        std::uint32_t size = static_cast<std::uint32_t>(bytes_.size());
        std::memcpy(bytes_.data(), &size, 4);
        return bytes_;
    }

private:
    Bytes bytes_;
};

// Six doubles and two 32-bit values, 48 + 8 = 56 bytes, which is the element size Cases expects
// for this structure.
SIMCONNECT_DATA_INITPOSITION StartPosition() {
    return {37.4602, 126.4407, 2540.5, -0.25, 1.5, 332.75, 0, 160};
}

// Repeats the values of StartPosition by hand in wire order, so a change to one needs the same
// change in the other.
Expect& InitPositionBytes(Expect& e) {
    return e.F64(37.4602).F64(126.4407).F64(2540.5).F64(-0.25).F64(1.5).F64(332.75).U32(0).U32(160);
}

// Longer than the 256-byte name field. The case that uses it expects 255 letters and a closing
// zero, so a cut name still ends properly.
const std::string kLong(300, 'N');

struct PacketCase {
    const char* name;
    std::function<HRESULT(HANDLE)> call;
    Bytes expected; // with send id 2: the first packet after Open
};

// GoogleTest finds this by its name and uses it to print a parameter, so a failure shows the
// case's name instead of a dump of the structure.
void PrintTo(const PacketCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<PacketCase> Cases() {
    Expect position(0x10, 2);
    // The 1 is the element count, although the call passes 0, and 56 is the size of that one
    // element.
    position.U32(0).U32(0).U32(0).U32(1).U32(56);
    InitPositionBytes(position);
    Expect twoElements(0x10, 2);
    // The 8 is the size of each element, not of the data as a whole: two elements of 8 bytes make
    // the 16 bytes that follow.
    twoElements.U32(5).U32(0).U32(1).U32(2).U32(8).F64(1.25).F64(-2.5);
    return {
        {"AddToDataDefinition",
         [](HANDLE h) {
             // Each argument is given a value other than its default, so one that was left out of
             // the packet would show.
             return SimConnect_AddToDataDefinition(h, 2, "GROUND VELOCITY", "Knots",
                                                   SIMCONNECT_DATATYPE_FLOAT64, 0.5f, 7);
         },
         Expect(0x0C, 2)
             .U32(2)
             .Field("GROUND VELOCITY", 256)
             .Field("Knots", 256)
             .U32(4)
             .F32(0.5f)
             .U32(7)
             .Done()},
        {"AddToDataDefinitionDefaultsAndNullUnits",
         [](HANDLE h) {
             // Null units must become a field of 256 zeros. The two arguments left out are
             // expected as 0.0 and 0xFFFFFFFF.
             return SimConnect_AddToDataDefinition(h, 0, "Initial Position", nullptr,
                                                   SIMCONNECT_DATATYPE_INITPOSITION);
         },
         Expect(0x0C, 2)
             .U32(0)
             .Field("Initial Position", 256)
             .Zeros(256)
             .U32(12)
             .F32(0.0f)
             .U32(0xFFFFFFFFu)
             .Done()},
        {"AddToDataDefinitionCutsLongNames",
         [](HANDLE h) { return SimConnect_AddToDataDefinition(h, 1, kLong.c_str(), "Feet"); },
         Expect(0x0C, 2)
             .U32(1)
             .Field(std::string(255, 'N'), 256)
             .Field("Feet", 256)
             .U32(4)
             .F32(0.0f)
             .U32(0xFFFFFFFFu)
             .Done()},
        {"RequestDataOnSimObject",
         [](HANDLE h) {
             // The last three arguments are 3, 4 and 5, so swapping any two of them changes the
             // bytes.
             return SimConnect_RequestDataOnSimObject(
                 h, 1, 2, SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_PERIOD_VISUAL_FRAME,
                 SIMCONNECT_DATA_REQUEST_FLAG_CHANGED, 3, 4, 5);
         },
         Expect(0x0E, 2).U32(1).U32(2).U32(0).U32(2).U32(1).U32(3).U32(4).U32(5).Done()},
        {"SetDataOnSimObjectCountZeroIsOne",
         [](HANDLE h) {
             SIMCONNECT_DATA_INITPOSITION p = StartPosition();
             return SimConnect_SetDataOnSimObject(h, 0, SIMCONNECT_OBJECT_ID_USER, 0, 0, sizeof p,
                                                  &p);
         },
         position.Done()},
        {"SetDataOnSimObjectTwoElements",
         [](HANDLE h) {
             double values[] = {1.25, -2.5};
             return SimConnect_SetDataOnSimObject(h, 5, 0, SIMCONNECT_DATA_SET_FLAG_TAGGED, 2, 8,
                                                  values);
         },
         twoElements.Done()},
        {"MapClientEventToSimEvent",
         [](HANDLE h) { return SimConnect_MapClientEventToSimEvent(h, 1, "My.CTRLSHIFTA"); },
         Expect(0x04, 2).U32(1).Field("My.CTRLSHIFTA", 256).Done()},
        {"MapClientEventToSimEventWithoutName",
         [](HANDLE h) { return SimConnect_MapClientEventToSimEvent(h, 9); },
         Expect(0x04, 2).U32(9).Zeros(256).Done()},
        {"MapInputEventToClientEvent",
         [](HANDLE h) {
             // 11, 12 and 13 tell the three neighbouring fields apart, and TRUE is expected as a
             // full 32-bit 1.
             return SimConnect_MapInputEventToClientEvent(h, 6, "ctrl+shift+A", 1, 11, 12, 13,
                                                          TRUE);
         },
         Expect(0x11, 2)
             .U32(6)
             .Field("ctrl+shift+A", 256)
             .U32(1)
             .U32(11)
             .U32(12)
             .U32(13)
             .U32(1)
             .Done()},
        {"MapInputEventToClientEventDefaults",
         [](HANDLE h) { return SimConnect_MapInputEventToClientEvent(h, 0, "ctrl+shift+A", 1); },
         Expect(0x11, 2)
             .U32(0)
             .Field("ctrl+shift+A", 256)
             .U32(1)
             .U32(0)
             .U32(0xFFFFFFFFu)
             .U32(0)
             .U32(0)
             .Done()},
        {"SetInputGroupState",
         [](HANDLE h) { return SimConnect_SetInputGroupState(h, 6, SIMCONNECT_STATE_ON); },
         Expect(0x15, 2).U32(6).U32(1).Done()},
        {"AddClientEventToNotificationGroup",
         [](HANDLE h) { return SimConnect_AddClientEventToNotificationGroup(h, 6, 1, TRUE); },
         Expect(0x07, 2).U32(6).U32(1).U32(1).Done()},
        {"Text",
         [](HANDLE h) {
             // sizeof counts the terminator, so the length is 3 and the zero byte travels with the
             // text.
             char text[] = "Hi";
             return SimConnect_Text(h, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, 45.0f, 2, sizeof text,
                                    text);
         },
         Expect(0x40, 2).U32(1).F32(45.0f).U32(2).U32(3).Raw("Hi").Zeros(1).Done()},
        {"TextSendsExactlyTheGivenBytes",
         [](HANDLE h) {
             // The length of 3 decides what is sent, not the end of the string: "abc" goes out
             // with no terminator added.
             char text[] = "abcdef";
             return SimConnect_Text(h, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, 1.0f, 2, 3, text);
         },
         Expect(0x40, 2).U32(1).F32(1.0f).U32(2).U32(3).Raw("abc").Done()},
        {"WeatherSetModeGlobal", [](HANDLE h) { return SimConnect_WeatherSetModeGlobal(h); },
         Expect(0x21, 2).Done()},
        {"WeatherSetObservation",
         [](HANDLE h) { return SimConnect_WeatherSetObservation(h, 60, "KSEA 121853Z 00000KT"); },
         Expect(0x1E, 2).U32(60).Raw("KSEA 121853Z 00000KT").Zeros(1).Done()},
    };
}

class PacketBytes : public ::testing::TestWithParam<PacketCase> {};

// Each case gets its own server and connection, which is why its packet always carries send id 2.
TEST_P(PacketBytes, AreExactlyTheProtocolLayout) {
    vrektest::ClientFolder cwd;
    FakeServer server;
    HANDLE handle = OpenTo(server.port());
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(GetParam().call(handle), S_OK);
    // The first packet is Open, so the operation's own packet is the second, at index 1.
    std::vector<Bytes> packets = server.WaitForPackets(2);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1], GetParam().expected);
    SimConnect_Close(handle);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Operations, PacketBytes, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PacketBytes, OpenStatesNameProtocolTagAndVersion) {
    vrektest::ClientFolder cwd;
    FakeServer server;
    HANDLE handle = OpenTo(server.port());
    ASSERT_NE(handle, nullptr);
    // The tag begins with a zero byte, so its length is given as 4; measured as a C string it
    // would come out empty.
    Bytes expected = Expect(0x01, 1)
                         .Field("Vrek1", 256)
                         .U32(0)
                         .Raw(std::string_view("\0XSF", 4))
                         .U32(10)
                         .U32(0)
                         .U32(61242)
                         .U32(0)
                         .Done();
    // Checks the hand-built packet itself: 16 header + 256 name + 4 + 4 tag + four fields of 4 =
    // 296.
    ASSERT_EQ(expected.size(), 296u);
    EXPECT_EQ(server.Packets().at(0), expected);
    SimConnect_Close(handle);
}

TEST(PacketBytes, SendIdsCountFromOneOnEachConnection) {
    vrektest::ClientFolder cwd;
    // Both connections are opened from the same process. A counter shared between them would start
    // the second one at 4 instead of 1.
    for (int connection = 0; connection < 2; ++connection) {
        FakeServer server;
        HANDLE handle = OpenTo(server.port());
        ASSERT_NE(handle, nullptr);
        SimConnect_WeatherSetModeGlobal(handle);
        SimConnect_WeatherSetModeGlobal(handle);
        std::vector<Bytes> packets = server.WaitForPackets(3);
        ASSERT_EQ(packets.size(), 3u);
        for (std::uint32_t i = 0; i < 3; ++i) {
            std::uint32_t sendId;
            // The send id is the fourth header word, at offset 12. It is copied out because a byte
            // buffer promises no alignment for a 32-bit read.
            std::memcpy(&sendId, &packets[i][12], 4);
            EXPECT_EQ(sendId, i + 1) << "connection " << connection << ", packet " << i;
        }
        SimConnect_Close(handle);
    }
}

TEST(PacketBytes, ArgumentsThatCannotMakeAPacketAreRefused) {
    vrektest::ClientFolder cwd;
    FakeServer server;
    HANDLE handle = OpenTo(server.port());
    ASSERT_NE(handle, nullptr);
    // More than 64 KiB, so a text of this length is too big for one packet even though the pointer
    // and the length are valid.
    std::vector<char> huge(70000, 'x');
    EXPECT_TRUE(
        FAILED(SimConnect_Text(handle, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, 1.0f, 2, 8, nullptr)));
    EXPECT_TRUE(FAILED(SimConnect_Text(handle, SIMCONNECT_TEXT_TYPE_SCROLL_WHITE, 1.0f, 2,
                                       static_cast<DWORD>(huge.size()), huge.data())));
    // One element of 56 bytes is announced but there is no data to read it from.
    EXPECT_TRUE(FAILED(SimConnect_SetDataOnSimObject(handle, 0, 0, 0, 1, 56, nullptr)));
    // 0x10000 times 0x10000 is 2 to the 32nd, which wraps to 0 in 32 bits and would pass for an
    // empty body. The buffer holds only 70000 bytes, so the call must be refused before any data
    // is read.
    EXPECT_TRUE(
        FAILED(SimConnect_SetDataOnSimObject(handle, 0, 0, 0, 0x10000, 0x10000, huge.data())));
    EXPECT_EQ(SimConnect_WeatherSetModeGlobal(handle), S_OK) << "the connection is still fine";
    std::vector<Bytes> packets = server.WaitForPackets(2);
    ASSERT_EQ(packets.size(), 2u);
    // Send id 2 here also shows that the refused calls used up no number.
    EXPECT_EQ(packets[1], Expect(0x21, 2).Done()) << "nothing was sent for the refused calls";
    SimConnect_Close(handle);
}

} // namespace
} // namespace simconnect_test
