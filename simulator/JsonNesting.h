// The command reader's bound on nesting: a command is an object holding at most an object, so
// a line nested deeper is refused before the JSON parser builds (and frees) every level.
#pragma once

#include <string_view>

namespace simulator {

inline constexpr int kMaxCommandNesting = 16;

// True when no array or object in `text` lies more than `depth` levels deep. Brackets inside
// strings do not count; the text need not be valid JSON.
bool NestedWithin(std::string_view text, int depth);

} // namespace simulator
