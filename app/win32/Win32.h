// The system's headers as the trainer's Win32 code includes them. The window templates' ids
// come first: the system defines IDOK and IDCANCEL as macros of the same values, which must not
// rewrite the templates' own constants. Its MessageBox macro would rename the pilot's prompt of
// that name, so the code calls MessageBoxW by its own name.
#pragma once

#include "app/ControlIds.h"

// The common controls' header needs the system's own before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#undef MessageBox
