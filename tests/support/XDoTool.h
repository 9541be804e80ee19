// xdotool on one X display, as the tests that drive real windows run it.
#pragma once

#include <string>

namespace vrektest {

// Runs `xdotool ARGS` on `display`; its first line of output, without trailing blanks.
std::string XDoTool(const std::string& display, const std::string& args);

} // namespace vrektest
