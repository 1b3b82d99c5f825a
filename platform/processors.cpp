#include "platform/processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace platform {

int UsableProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // A machine with more processors than the set holds fails the call; all of them count then.
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace platform
