// vrek-sim with its window: the server runs on a thread of its own while the window runs on
// the main thread; closing the window quits the simulator, and a quit from elsewhere closes it.
#pragma once

#include "simulator/Options.h"

namespace simulator::window {

// The process's exit code, as RunSimulator gives it. Without a display it runs headless.
int RunWithWindow(const Options& options, int argc, char** argv);

} // namespace simulator::window
