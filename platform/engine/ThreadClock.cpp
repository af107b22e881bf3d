/*
 * Reads the calling thread's own CPU clock and joins seconds and nanoseconds into one double.
 */
#include "platform/engine/ThreadClock.h"

#include <time.h>

namespace engine {

double ThreadCpuSeconds() {
    timespec now{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return 0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace engine
