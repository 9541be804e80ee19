#include "simulator/PromptWakeUps.h"

#include <cstdint>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace simulator {

namespace {

constexpr std::uint64_t kFrameSliceNs = 1'000'000;
constexpr std::uint32_t kPolicyOther = 0; // SCHED_OTHER

// The kernel's scheduling attributes, as sched_setattr(2) takes them (its first version).
struct SchedulingAttributes {
    std::uint32_t size = sizeof(SchedulingAttributes);
    std::uint32_t policy = 0;
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    std::uint64_t runtime = 0; // for the default policy: the slice asked for
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
};

} // namespace

void AskForPromptWakeUps() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    SchedulingAttributes attributes;
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0 ||
        attributes.policy != kPolicyOther) {
        return; // a policy someone chose on purpose stays
    }
    attributes.size = sizeof attributes;
    attributes.flags = 0;
    attributes.runtime = kFrameSliceNs;
    syscall(SYS_sched_setattr, 0, &attributes, 0);
}

} // namespace simulator
