// The processors this process may run on.
#pragma once

namespace kit {

// The processors the process may be scheduled on: fewer than the machine has when it is
// limited to some of them (taskset, a container's set of processors), where a thread for
// every processor of the machine would only wait for its turn. At least 1.
int UsableProcessors();

}  // namespace kit
