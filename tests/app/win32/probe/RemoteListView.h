// The rows of a report-mode list view that belongs to another process. Its item texts can only
// be asked for with a buffer in that process, so one is allocated there and read back.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace probe {

using Row = std::vector<std::wstring>;

// Every row, every column's text; false with `error` set when the process cannot be reached.
bool ReadListViewRows(HWND list, std::vector<Row>& rows, std::string& error);

} // namespace probe
