// The test process moves into a network namespace of its own with only loopback up, so fgfs
// (which binds its ports on every interface) and everything the test starts after it can be
// reached from nowhere else. Needs root or CAP_SYS_ADMIN.
#pragma once

#include <string>

namespace fge2e {

// False with `why` set when the namespace cannot be made.
bool EnterPrivateNetwork(std::string& why);

} // namespace fge2e
