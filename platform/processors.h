// How many processors the program may use.
#pragma once

namespace platform {

// The processors this process is allowed to run on (its affinity, as taskset sets it), at least 1.
int UsableProcessors();

} // namespace platform
