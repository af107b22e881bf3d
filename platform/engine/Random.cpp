#include "platform/engine/Random.h"

#include <string>

#include "platform/engine/Errors.h"

namespace engine {

// SplitMix64: small, fast and of good quality for game use.
std::uint64_t Random::NextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::int32_t Random::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) {
        throw ArgumentError(
            "minValue " + std::to_string(minValue) + " is greater than maxValue " + std::to_string(maxValue),
            "minValue");
    }
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{maxValue} - minValue);
    if (span == 0) {
        return minValue;
    }
    // Draws above the last whole multiple of the span are thrown back, so that every result is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits = NextBits();
    while (bits >= limit) {
        bits = NextBits();
    }
    return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(bits % span));
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    return maxExclusive <= minInclusive ? minInclusive : Shared().Next(minInclusive, maxExclusive);
}

}  // namespace engine
