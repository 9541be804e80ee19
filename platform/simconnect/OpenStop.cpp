#include "platform/simconnect/OpenStop.h"

namespace simconnect {

namespace {

std::atomic<const std::atomic<bool>*> g_openStopFlag{nullptr};

} // namespace

void SetOpenStopFlag(const std::atomic<bool>* flag) {
    g_openStopFlag.store(flag);
}

const std::atomic<bool>* OpenStopFlag() {
    return g_openStopFlag.load();
}

} // namespace simconnect
