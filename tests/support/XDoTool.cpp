#include "tests/support/XDoTool.h"

#include <cstdio>

namespace vrektest {

std::string XDoTool(const std::string& display, const std::string& args) {
    std::string command = "DISPLAY=" + display + " xdotool " + args + " 2>/dev/null";
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p) != nullptr) {
            out += buffer;
        }
        pclose(p);
    }
    out = out.substr(0, out.find('\n'));
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

} // namespace vrektest
