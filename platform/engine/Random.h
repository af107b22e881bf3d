#pragma once

#include <cstdint>

namespace engine {

// A seeded pseudo-random generator whose numbers depend on the seed alone, on every machine and compiler (the
// standard library's distributions do not promise that), so that headless runs repeat.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    // An integer in [minValue, maxValue); minValue when the two are equal. ArgumentError when minValue > maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // An integer in [0, maxValue). ArgumentError when maxValue < 0.
    std::int32_t Next(std::int32_t maxValue) { return Next(0, maxValue); }

    // The engine's own generator, seeded with InitState (0 until then).
    static Random& Shared();
    static void InitState(std::uint64_t seed) { Shared() = Random(seed); }
    // An integer in [minInclusive, maxExclusive) from the shared generator; minInclusive when the range is empty.
    static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);

private:
    std::uint64_t NextBits();

    std::uint64_t state_;
};

}  // namespace engine
