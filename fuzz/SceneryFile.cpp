// Feeds arbitrary bytes, as a runway file, to vrek-sim's scenery loading from a file, then
// looks around a position taken from the first bytes as the flight model does each frame.
// Every threshold and airport it builds must lie at finite coordinates, and what it derives
// for the aircraft (ground elevation, variation, the runway ahead and its view) stays finite.
#include "MemFile.h"
#include "simulator/world/Scenery.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void CheckFinite(double v, const char* what) {
    if (!std::isfinite(v)) {
        std::fprintf(stderr, "%s is %g\n", what, v);
        std::abort();
    }
}

void CheckPosition(const simulator::world::GeoPosition& p, const char* what) {
    CheckFinite(p.latitudeDeg, what);
    CheckFinite(p.longitudeDeg, what);
}

// A position and heading near the file's first runway end, offset by the first bytes.
simulator::world::GeoPosition Near(const simulator::world::Scenery& scenery,
                                   const std::uint8_t* offset) {
    simulator::world::GeoPosition p{};
    if (!scenery.Thresholds().empty()) {
        p = scenery.Thresholds().front().position;
    }
    p.latitudeDeg += (static_cast<int>(offset[0]) - 128) / 256.0;
    p.longitudeDeg += (static_cast<int>(offset[1]) - 128) / 256.0;
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const MemFile file(data + 3, size - 3);
    simulator::world::Scenery scenery;
    std::string error;
    if (scenery.LoadFile(file.Path(), error) != simulator::world::LoadResult::Loaded) {
        std::abort(); // the file is there and small: loading it cannot fail
    }
    for (const simulator::world::Threshold& t : scenery.Thresholds()) {
        CheckPosition(t.position, "a threshold's position");
        CheckFinite(t.trueHeadingDeg, "a threshold's heading");
        CheckFinite(t.lengthM, "a runway's length");
    }
    for (const simulator::world::Airport& a : scenery.Airports()) {
        CheckPosition(a.centre, "an airport's centre");
        CheckFinite(a.elevationFt, "an airport's elevation");
        CheckFinite(a.variationDeg, "an airport's variation");
    }
    const simulator::world::GeoPosition p = Near(scenery, data);
    const simulator::world::LocalScenery local = scenery.Around(p);
    CheckFinite(simulator::world::GroundElevationFt(local), "the ground elevation");
    CheckFinite(simulator::world::VariationDeg(local), "the variation");
    const double heading = data[2] * (360.0 / 256.0);
    if (const simulator::world::Threshold* t = simulator::world::RunwayAhead(local, p, heading)) {
        const simulator::world::RunwayOffset view = simulator::world::OffsetOf(*t, p);
        CheckFinite(view.alongM, "the distance along the runway");
        CheckFinite(view.crossM, "the distance off the centre line");
        CheckFinite(simulator::world::CdiFromDeviation(view.deviationDeg), "the CDI");
    }
    return 0;
}
