#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/values/efloat.h"
#include "core/values/eint.h"

// Scrambled values beside plain numbers: a store formats, scrambles and encodes; a read decodes, unscrambles and
// converts; `+` does both.
namespace {

using TorvaneInt::SmartVariables::efloat;
using TorvaneInt::SmartVariables::eint;

// Arg: the value held; 7 has a 1-character text, MinValue the longest one (11 characters).
void BM_EintStore(benchmark::State& state) {
    const auto value = static_cast<std::int32_t>(state.range(0));
    eint held;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        held = eint(value);
        benchmark::DoNotOptimize(held);
    }
}
BENCHMARK(BM_EintStore)->Arg(7)->Arg(eint::MinValue);

void BM_EintRead(benchmark::State& state) {
    const eint held = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        const std::int32_t value = held;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_EintRead)->Arg(7)->Arg(eint::MinValue);

void BM_EintAdd(benchmark::State& state) {
    const eint held = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        const eint sum = held + 3;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EintAdd)->Arg(7)->Arg(eint::MinValue);

void BM_IntStore(benchmark::State& state) {
    const auto value = static_cast<std::int32_t>(state.range(0));
    std::int32_t held = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        held = value;
        benchmark::DoNotOptimize(held);
    }
}
BENCHMARK(BM_IntStore)->Arg(7);

void BM_IntRead(benchmark::State& state) {
    std::int32_t held = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(held);
        const std::int32_t value = held;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_IntRead)->Arg(7);

void BM_IntAdd(benchmark::State& state) {
    std::int32_t held = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(held);
        const std::int32_t sum = held + 3;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_IntAdd)->Arg(7);

// 0.5 has a 3-character text, one third a 9-character one.
constexpr float kFloats[] = {0.5f, 1.0f / 3};

void BM_EfloatStore(benchmark::State& state) {
    const float value = kFloats[state.range(0)];
    efloat held;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        held = efloat(value);
        benchmark::DoNotOptimize(held);
    }
}
BENCHMARK(BM_EfloatStore)->Arg(0)->Arg(1);

void BM_EfloatRead(benchmark::State& state) {
    const efloat held = kFloats[state.range(0)];
    for (auto _ : state) {
        const float value = held;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_EfloatRead)->Arg(0)->Arg(1);

void BM_EfloatAdd(benchmark::State& state) {
    const efloat held = kFloats[state.range(0)];
    for (auto _ : state) {
        const efloat sum = held + 1.25f;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EfloatAdd)->Arg(0)->Arg(1);

void BM_FloatStore(benchmark::State& state) {
    const float value = kFloats[state.range(0)];
    float held = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        held = value;
        benchmark::DoNotOptimize(held);
    }
}
BENCHMARK(BM_FloatStore)->Arg(1);

void BM_FloatRead(benchmark::State& state) {
    float held = kFloats[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(held);
        const float value = held;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_FloatRead)->Arg(1);

void BM_FloatAdd(benchmark::State& state) {
    float held = kFloats[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(held);
        const float sum = held + 1.25f;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FloatAdd)->Arg(1);

}  // namespace
