// vrek-sim's X-Plane options: the gateway to a running X-Plane's UDP data interface
// (--xplane HOST[:PORT]), on this machine unless --xplane-remote allows another.
#pragma once

#include "simulator/FlightGearOptions.h"

#include <string>

namespace simulator {

struct XPlaneOptions {
    std::string address; // HOST[:PORT] as given; empty: no X-Plane
    bool remote = false; // --xplane-remote: a host off this machine is allowed
};

// Takes argv[i] (and its value, moving i on) when it is one of these options.
OptionMatch ParseXPlaneOption(int argc, char** argv, int& i, XPlaneOptions& xp, std::string& error);
// What is wrong with the whole of them once every option is read; empty when nothing.
std::string CheckXPlaneOptions(const XPlaneOptions& xp);

} // namespace simulator
