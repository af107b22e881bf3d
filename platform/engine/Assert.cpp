#include "platform/engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* file, int line, const char* condition, const char* invariant) {
    // No logging, no allocation: the program is in a state its own code says cannot happen.
    std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, invariant, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
