// Our own addition to the client library, which the simulator's library does not have: a
// stop flag the program owns, watched by an open while it connects and waits for the
// server's answer, so a program that is ending never waits out those bounds.
#pragma once

#include <atomic>

namespace simconnect {

// While *flag is raised, an open in progress (or one that starts) gives up within a short
// slice and fails with nothing left open. Null watches nothing, as before the first call.
// The flag must outlive every open that may watch it.
void SetOpenStopFlag(const std::atomic<bool>* flag);

// The flag set last, or null.
const std::atomic<bool>* OpenStopFlag();

} // namespace simconnect
