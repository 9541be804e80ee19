// X-Plane's UDP data interface as bytes, with no I/O: every packet starts with a four-letter
// tag and one byte (0 on what we send), and every number is little-endian. The layouts are the
// ones X-Plane documents in "Exchanging Data with X-Plane":
//   RREF request  413 bytes: "RREF\0", int32 frequency per second (0 stops), int32 index,
//                 char[400] dataref path, zero-padded
//   RREF reply    "RREF" + one byte, then (int32 index, float32 value) for as many datarefs
//                 as fit; each subscribed index at most once a packet
//   DREF          509 bytes: "DREF\0", float32 value, char[500] dataref path; no answer
//   PREL          69 bytes: "PREL\0", int32 start type, int32 aircraft index, char[8] airport,
//                 int32 runway index, int32 runway direction, then five float64: latitude and
//                 longitude in degrees, elevation in metres, true heading in degrees, speed m/s
//   ALRT          965 bytes: "ALRT\0", four lines of char[240]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simulator::xplane {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kRrefRequestBytes = 413;
constexpr std::size_t kRrefPathBytes = 400;
constexpr std::size_t kDrefBytes = 509;
constexpr std::size_t kDrefPathBytes = 500;
constexpr std::size_t kPrelBytes = 69;
constexpr std::size_t kAlrtBytes = 965;
constexpr std::size_t kAlrtLineBytes = 240;
constexpr std::size_t kAlrtLines = 4;
// The start type that places the aircraft in the air at a latitude, longitude and elevation.
constexpr std::int32_t kStartAtLatLonEle = 6;

struct RrefRequest {
    std::int32_t frequency = 0;
    std::int32_t index = 0;
    std::string path;
};

struct RrefValue {
    std::int32_t index = 0;
    float value = 0.0F;
};

struct Prel {
    std::int32_t startType = kStartAtLatLonEle;
    std::int32_t aircraft = 0; // 0: the user's aircraft
    std::string airport;       // up to 7 characters; empty for a latitude/longitude start
    std::int32_t runwayIndex = 0;
    std::int32_t runwayDirection = 0;
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double elevationM = 0.0;
    double headingTrueDeg = 0.0;
    double speedMs = 0.0;
};

struct Dref {
    float value = 0.0F;
    std::string path;
};

// A path too long for its field is refused (an empty packet), never cut to another dataref.
Bytes EncodeRrefRequest(const RrefRequest& r);
Bytes EncodeDref(const Dref& d);
Bytes EncodePrel(const Prel& p);
// Lines longer than 239 characters are cut; more than four lines are dropped.
Bytes EncodeAlrt(const std::vector<std::string>& lines);

// The values of an RREF reply; none when the packet is not one, or is cut inside a pair.
std::optional<std::vector<RrefValue>> DecodeRrefReply(std::string_view packet);

} // namespace simulator::xplane
