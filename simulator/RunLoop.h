// The simulator's one thread: the listening socket, the clients, standard input and the
// termination signals in one epoll set, and the frames in between.
#pragma once

#include "simulator/Options.h"
#include "simulator/UiBridge.h"

namespace simulator {

// Returns the process's exit code: 0 after a quit, 1 when it cannot listen or record. With a
// window (`ui`), the end of standard input does not end it; the window's quit does.
int RunSimulator(const Options& options, UiBridge* ui = nullptr);

// The fgfs arguments the FlightGear source needs, one per line, with our files' absolute paths;
// 1 when our files are not beside the program.
int PrintFlightGearArgs(const FlightGearOptions& fg);

} // namespace simulator
