#include "simulator/server/StandIn.h"

#include "platform/simconnect/protocol/Protocol.h"

namespace simulator::server {

namespace {

// Where each fact comes from:
// - Protocols: node-simconnect 4.2.0 (src/enums/Protocol.ts) numbers FSX 2-4, MSFS 2020 5 and
//   MSFS 2024 6, and reaches Prepar3D with the FSX numbers; most of its MSFS samples open with
//   4. The MSFS 2024 SDK's SimConnect page says a client built with the 2020 SDK works as it
//   did, so 2024 takes 5 as well. Whether MSFS takes 2 or 3 is shown nowhere: refused here.
// - MSFS 2020's answer: "KittyHawk", application 11.0.282174.999, SimConnect 11.0.62651.3, as
//   logged from the simulator in Little Navmap's issue 546 (2020).
// - MSFS 2024's answer: not seen from the simulator; named after node-simconnect's name for
//   protocol 6 ("SunRise"), with the version words it sends for that protocol.
// - Prepar3D's answer: not seen from the simulator; v5's SimConnect version 5.1 is a user's
//   report (Python-SimConnect issue 75).
// - Text and weather: the MSFS 2020 and 2024 SDK pages say SimConnect_Text "is deprecated and
//   cannot be used"; node-simconnect marks the weather calls deprecated from protocol 5.
const StandIn kStandIns[] = {
    {"fsx",
     "vrek-sim",
     {VREK_VERSION_MAJOR, VREK_VERSION_MINOR, 0, 0},
     {wire::kVersionMajor, wire::kVersionMinor, wire::kBuildMajor, wire::kBuildMinor},
     2,
     4,
     true,
     true},
    {"p3d", "Lockheed Martin Prepar3D v5", {5, 1, 0, 0}, {5, 1, 0, 0}, 2, 4, true, true},
    {"msfs2020", "KittyHawk", {11, 0, 282174, 999}, {11, 0, 62651, 3}, 4, 5, false, false},
    {"msfs2024", "SunRise", {12, 2, 282174, 999}, {12, 2, 282174, 999}, 4, 6, false, false},
};

} // namespace

const StandIn& DefaultStandIn() {
    return kStandIns[0];
}

const StandIn* FindStandIn(std::string_view name) {
    for (const StandIn& s : kStandIns) {
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

std::string StandInNames() {
    std::string names;
    for (const StandIn& s : kStandIns) {
        names += names.empty() ? "" : "|";
        names += s.name;
    }
    return names;
}

} // namespace simulator::server
