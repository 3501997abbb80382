/*
 * Counts the CPUs in the process's affinity mask, or else those online, or else takes 1.
 */
#include "unlha/cli/Cores.h"

#include <sched.h>
#include <unistd.h>

namespace unlha::cli {

unsigned UsableCores() {
    cpu_set_t set;
    // Fails where the kernel's CPU mask is larger than a cpu_set_t.
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 1;
}

} // namespace unlha::cli
