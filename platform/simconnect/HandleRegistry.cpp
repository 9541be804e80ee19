#include "platform/simconnect/HandleRegistry.h"

#include <mutex>
#include <unordered_map>

namespace simconnect {

namespace {

struct Registry {
    std::mutex mutex;
    std::uintptr_t nextId = 1;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Connection>> connections;
};

// Never destroyed: made by the first open, after the program's exit() handlers were registered,
// it would go at exit before the handler that stops the thread still using it.
Registry& TheRegistry() {
    static Registry* const registry = new Registry;
    return *registry;
}

std::uintptr_t IdOf(HANDLE handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

} // namespace

HANDLE RegisterConnection(std::shared_ptr<Connection> connection) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::uintptr_t id = r.nextId++;
    r.connections.emplace(id, std::move(connection));
    return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<Connection> FindConnection(HANDLE handle) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.connections.find(IdOf(handle));
    return it == r.connections.end() ? nullptr : it->second;
}

std::shared_ptr<Connection> RemoveConnection(HANDLE handle) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.connections.find(IdOf(handle));
    if (it == r.connections.end()) {
        return nullptr;
    }
    std::shared_ptr<Connection> connection = std::move(it->second);
    r.connections.erase(it);
    return connection;
}

} // namespace simconnect
