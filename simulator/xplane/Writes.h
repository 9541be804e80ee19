// What vrek-sim writes to X-Plane, as packets: a placement (PREL for position, true heading and
// speed, then DREF for the attitude PREL cannot take, and NAV1 tuned to the runway's ILS) and
// a text as an alert.
#pragma once

#include "simulator/xplane/Packets.h"

#include <string>
#include <vector>

namespace simulator::xplane {

struct PlacementWrite {
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double altitudeFt = 0.0;
    double pitchDeg = 0.0; // nose down positive, as the record has it
    double bankDeg = 0.0;  // left wing down positive
    double headingTrueDeg = 0.0;
    double trueAirspeedKt = 0.0;
    std::string ilsFrequencyMhz; // "110.30"; empty leaves NAV1 as it is
};

std::vector<Bytes> PlacementPackets(const PlacementWrite& p);

// PREL wants the speed through the air; a placement gives the indicated airspeed, so the
// standard atmosphere at the placement's altitude turns one into the other.
double TrueFromIndicatedKt(double indicatedKt, double altitudeFt);

// The text on up to four lines of the alert: its own line breaks first, then cut to fit.
Bytes AlertPacket(const std::string& text);

} // namespace simulator::xplane
