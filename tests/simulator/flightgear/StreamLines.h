// Lines as fgfs's generic output writes them, for the tests: every field 0 unless named, but the
// flight-model clock, which moves on with each line unless named too.
#pragma once

#include <map>
#include <string>

namespace fgtest {

inline constexpr const char* kSimTime = "/fdm/jsbsim/simulation/sim-time-sec";

std::string Line(const std::map<std::string, std::string>& values);

} // namespace fgtest
