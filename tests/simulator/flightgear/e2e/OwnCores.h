// fgfs's scene graph pins its main thread to the machine's first processor, whatever cores fgfs
// was started on, so two runs side by side (or a run beside other work there) share one core and
// draw a frame or two a second. The test hands every thread of fgfs back the cores the test
// itself may run on.
#pragma once

#include <sys/types.h>

namespace fge2e {

// Gives each thread of `pid` the test's own set of cores; false when one of them keeps its own.
bool ReturnToOwnCores(pid_t pid);

} // namespace fge2e
