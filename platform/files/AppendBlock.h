// Appending one block of text to a file as one write, so that two programs appending to the same
// file never interleave their lines, and a block cut short leaves nothing of itself behind.
#pragma once

#include <string>
#include <string_view>

namespace platform::files {

// Appends `block` at the end of `path` (a regular file, created when missing); false when the
// file cannot be opened or the whole block was not written.
bool AppendBlock(const std::string& path, std::string_view block);

} // namespace platform::files
