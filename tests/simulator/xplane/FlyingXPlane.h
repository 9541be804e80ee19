// The fake X-Plane with a flight model: the built-in model and its automatic pilot fly the
// aircraft, and the fake publishes each of its frames as X-Plane's datarefs, in X-Plane's units
// and signs, to whoever subscribed. A PREL places the aircraft (the pilot then lands it from
// there). What the aircraft does is the model's; how it reaches vrek-sim is X-Plane's.
#pragma once

#include "simulator/ServedAircraft.h"
#include "tests/simulator/xplane/FakeXPlane.h"

namespace xptest {

// The datarefs of one frame of the aircraft, in X-Plane's terms.
void PublishAircraft(FakeXPlane& xp, const simulator::ServedAircraft& a);

} // namespace xptest
