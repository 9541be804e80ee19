#include "simulator/XPlaneOptions.h"

#include "simulator/xplane/XPlaneAddress.h"

#include <string_view>

namespace simulator {

OptionMatch ParseXPlaneOption(int argc, char** argv, int& i, XPlaneOptions& xp,
                              std::string& error) {
    std::string_view arg = argv[i];
    if (arg == "--xplane-remote") {
        xp.remote = true;
        return OptionMatch::Taken;
    }
    if (arg != "--xplane") {
        return OptionMatch::No;
    }
    if (i + 1 >= argc) {
        error = "--xplane needs HOST[:PORT], X-Plane's data interface (port 49000 by default)";
        return OptionMatch::Error;
    }
    xp.address = argv[++i];
    return OptionMatch::Taken;
}

std::string CheckXPlaneOptions(const XPlaneOptions& xp) {
    if (xp.address.empty()) {
        return xp.remote ? "--xplane-remote goes with --xplane" : "";
    }
    std::string error;
    if (!xplane::ParseXPlaneAddress(xp.address, xp.remote, error)) {
        return error;
    }
    return {};
}

} // namespace simulator
