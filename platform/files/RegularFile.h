// Opening a file that the pilot or the file system names: a FIFO, a device or a folder in its
// place would make a read or a write wait for ever or never end, so only a regular file (or a
// link to one) is taken.
#pragma once

#include <string>

namespace platform::files {

// Opens `path` with the open(2) `flags` (and `mode` when it creates the file) without waiting
// for a peer, then refuses anything that is not a regular file. Returns the descriptor, in
// blocking mode unless `flags` asks for O_NONBLOCK and closed on exec; or -1 with errno set,
// EISDIR for a folder and EINVAL for any other file that is not regular.
int OpenRegularFile(const std::string& path, int flags, unsigned mode = 0666);

// The reason for a failed open, as a message can name it.
std::string OpenFailureText(int error);

} // namespace platform::files
