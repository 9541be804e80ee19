// The world the aircraft flies over: every runway end of the runway file as a threshold, flat
// ground at the elevation of the nearest airport, and the localizers of the runways with an ILS.
#pragma once

#include "approach/RunwayLine.h"
#include "approach/RunwayLineReader.h"
#include "simulator/world/Geo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace simulator::world {

class SceneryTexts;
struct FilePart;

// The first four characters of a runway file's line, byte for byte.
struct AirportCode {
    std::array<char, 4> chars{};

    std::string_view View() const { return {chars.data(), chars.size()}; }
    // A number that sorts codes as their texts sort, byte by byte.
    std::uint32_t Order() const {
        std::uint32_t order = 0;
        for (char c : chars) {
            order = order << 8 | static_cast<unsigned char>(c);
        }
        return order;
    }
    std::string Text() const { return std::string(View()); }
    friend bool operator==(const AirportCode& a, const AirportCode& b) {
        return a.chars == b.chars;
    }
    friend bool operator==(const AirportCode& a, std::string_view text) { return a.View() == text; }
};

// One runway end, kept small: a million of them are a scenery vrek-sim must load.
struct Threshold {
    GeoPosition position;
    double heading = 0.0;        // magnetic, as the file gives it
    double headingOffset = 0.0;  // the file's variation
    double trueHeadingDeg = 0.0; // magnetic heading plus the file's variation
    double lengthM = 0.0;        // to the opposite end, or a typical length without one
    const char* texts = "\0";    // the label, then the ILS frequency, each terminated
    std::int32_t elevation = 0;  // feet
    AirportCode airport;

    std::string_view Label() const { return texts; }
    std::string_view IlsFrequency() const { return texts + Label().size() + 1; }
    // An ILS frequency other than "0".
    bool HasIls() const { return !IlsFrequency().empty() && IlsFrequency() != "0"; }
    // The record as the trainer reads it, for the start geometry; the two columns that no
    // operation uses are not kept and read 0.
    RunwayRecord Record() const;
};

struct Airport {
    AirportCode code;
    GeoPosition centre;
    double elevationFt = 0.0;  // the mean of its runway ends
    double variationDeg = 0.0; // magnetic to true, east positive
};

// Where a threshold lies as seen from an aircraft: metres along the landing direction (negative
// on the approach), metres to the right of the centre line, and the localizer's view of it.
struct RunwayOffset {
    double alongM = 0.0;
    double crossM = 0.0;
    double antennaDistanceM = 0.0; // to the localizer beyond the far end
    double deviationDeg = 0.0;     // angle off the course as the localizer sees it, right positive
};

// The part of the scenery within reach of one position, refreshed as the aircraft moves.
struct LocalScenery {
    GeoPosition centre;
    const Airport* airport = nullptr; // nearest, or none in an empty scenery
    std::vector<const Threshold*> thresholds;
};

// Asked now and then while a long file loads: true to give the load up.
using StopCheck = std::function<bool()>;

enum class LoadResult { Loaded, Failed, Stopped };

class Scenery {
public:
    // Reads every line of the runway file, a regular file of at most 64 MiB, a block at a time
    // and each line where it was read; Failed, with the reason in `error`, when it cannot be
    // read; Stopped, with the scenery empty, when `stop` asked to give up.
    LoadResult LoadFile(const std::string& path, std::string& error, const StopCheck& stop = {});
    // The same from text, one runway end per line; false when stopped.
    bool LoadText(const std::string& text, const StopCheck& stop = {});

    const std::vector<Threshold>& Thresholds() const { return thresholds_; }
    const std::vector<Airport>& Airports() const { return airports_; }

    LocalScenery Around(const GeoPosition& p) const;

private:
    // Reads the parts of the file side by side into the table; false when stopped.
    bool ReadParts(int fd, std::vector<FilePart>& parts, const StopCheck& stop);
    // Pairs the ends in `threads` threads, as many as read the file.
    bool Finish(const StopCheck& stop, std::size_t threads);
    void Clear();

    std::vector<Threshold> thresholds_;
    std::vector<Airport> airports_;
    // Shared by copies of the scenery, whose runway ends point into it.
    std::shared_ptr<SceneryTexts> texts_;
};

// True once the aircraft has moved far enough from where `local` was taken to need a new one.
bool NeedsRefresh(const LocalScenery& local, const GeoPosition& p);

double GroundElevationFt(const LocalScenery& local);
double VariationDeg(const LocalScenery& local);

RunwayOffset OffsetOf(const Threshold& t, const GeoPosition& p);

// The runway end whose final approach the aircraft is on: within 35 degrees of its course and
// 18 NM of its localizer, heading less than 90 degrees off its direction; the closest to its
// centre line when several are.
const Threshold* RunwayAhead(const LocalScenery& local, const GeoPosition& p,
                             double trueHeadingDeg);

// The runway end the aircraft is over, landing in its direction: between its threshold and its
// far end and within half the widest runway's width of its centre line; the end nearest the
// aircraft's heading where runways cross; none off every runway.
const Threshold* RunwayUnder(const LocalScenery& local, const GeoPosition& p,
                             double trueHeadingDeg);

// The runway end the trainer armed a start for: the one of `local` with one of the five
// trainer starts within a few metres of `p` and heading `trueHeadingDeg`; the nearest such
// start when several are; none for a placement at no start.
const Threshold* RunwayOfStart(const LocalScenery& local, const GeoPosition& p,
                               double trueHeadingDeg);

// The runway a placement is for: the one whose trainer start it is, else the one ahead of it.
const Threshold* RunwayOfPlacement(const Scenery& scenery, const GeoPosition& p,
                                   double trueHeadingDeg);

// NAV CDI: -127 to +127 in proportion to the deviation, full scale at 2.5 degrees; positive
// when the centre line lies to the right.
double CdiFromDeviation(double deviationDeg);

} // namespace simulator::world
