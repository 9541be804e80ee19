// Lines as fgfs's generic output writes them, for the tests: every field 0 unless named.
#pragma once

#include <map>
#include <string>

namespace fgtest {

std::string Line(const std::map<std::string, std::string>& values);

} // namespace fgtest
