/*
 * Times a quaternion rotating a vector, each result feeding the next pass, so that the rotations
 * can't overlap.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Math.h"

namespace {

void BM_QuaternionRotateVector(benchmark::State& state) {
    const engine::Quaternion q = engine::Quaternion::Euler({10, 45, 5});
    engine::Vector3 v{1, 2, 3};
    for (auto _ : state) {
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionRotateVector);

}  // namespace
