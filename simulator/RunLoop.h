// The simulator's one thread: the listening socket, the clients, standard input and the
// termination signals in one poll(), and the frames in between.
#pragma once

#include "simulator/Options.h"

namespace vreksim {

// Returns the process's exit code: 0 after a quit, 1 when it cannot listen.
int RunSimulator(const Options& options);

} // namespace vreksim
