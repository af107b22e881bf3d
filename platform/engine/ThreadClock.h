#pragma once

namespace engine {

// Seconds of CPU time the calling thread has used, for benchmarks and profiling: unlike the steady clock it does not
// count the time the thread waited while other work had the core. Zero where the system cannot tell.
double ThreadCpuSeconds();

}  // namespace engine
