// The open connections under the opaque handles given to the program. A handle is a number
// that is never given out twice, so a stale or made-up handle finds nothing instead of memory
// that was freed.
#pragma once

#include "platform/simconnect/SimConnect.h"

#include <cstdint>
#include <memory>

namespace simconnect {

class Connection;

// Registers an open connection and returns its new handle.
HANDLE RegisterConnection(std::shared_ptr<Connection> connection);
// The connection under a handle, kept alive for as long as the caller holds it; null for a
// handle that is closed or was never given out.
std::shared_ptr<Connection> FindConnection(HANDLE handle);
// Takes the connection out of the registry; null when there was none under that handle.
std::shared_ptr<Connection> RemoveConnection(HANDLE handle);

} // namespace simconnect
