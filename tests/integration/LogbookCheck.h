// The trainer's logbook after one landing of an end-to-end run: the landing stored beside the
// report file with the report's graded rows, the armed pattern and the analysis's own record,
// and vrek-tool logbook listing it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace vrektest {

// `rows` maps each report row's item to its value and grade, as the report block shows them.
void CheckLogbook(const std::filesystem::path& folder,
                  const std::map<std::string, std::pair<std::string, std::string>>& rows,
                  const std::string& pattern);

} // namespace vrektest
