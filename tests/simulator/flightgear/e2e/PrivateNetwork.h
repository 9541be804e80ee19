// The test process moves into a network namespace of its own with only loopback up, so fgfs
// (which binds its ports on every interface) and everything the test starts after it can be
// reached from nowhere else. Root makes it directly; any other user inside a user namespace of
// its own, where the kernel allows those (the test process must still be single-threaded).
#pragma once

#include <string>

namespace fge2e {

// False with `why` set when the namespace cannot be made.
bool EnterPrivateNetwork(std::string& why);

} // namespace fge2e
