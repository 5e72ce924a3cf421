#pragma once
// The processor time the measuring programs print beside the wall time of a step.

#include <ctime>

namespace stirpo::bench {

// The processor seconds of this process so far, user and system.
inline double secondiCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace stirpo::bench
