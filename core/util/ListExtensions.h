#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/Errors.h"
#include "platform/engine/Random.h"

namespace TorvaneInt::Extensions {

// Operations on any indexable list (size() and operator[]): std::vector, std::array, std::deque, std::span.
class ListExtensions {
public:
    // IndexOutOfRangeError when either position is outside the list.
    template <class List>
    static void Swap(List& list, std::size_t i, std::size_t j) {
        CheckIndex(list, i);
        CheckIndex(list, j);
        using std::swap;
        swap(list[i], list[j]);
    }

    // A forward Fisher-Yates shuffle: position i is swapped with one drawn by rnd->Next(i, count). Any generator with
    // that Next serves (engine::Random, or a fake in tests); a missing one is a NullReferenceError.
    template <class List, class Generator>
    static void Shuffle(List& list, Generator* rnd) {
        if (rnd == nullptr) {
            throw engine::NullReferenceError();
        }
        const auto count = static_cast<std::int32_t>(list.size());
        for (std::int32_t i = 0; i < count; ++i) {
            Swap(list, static_cast<std::size_t>(i), static_cast<std::size_t>(rnd->Next(i, count)));
        }
    }

    // An element at a position drawn from the engine's shared generator; an empty list is an IndexOutOfRangeError.
    template <class List>
    static auto& RandomItem(List& list) {
        const auto position =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(list.size())));
        CheckIndex(list, position);
        return list[position];
    }

private:
    template <class List>
    static void CheckIndex(const List& list, std::size_t index) {
        if (index >= list.size()) {
            ThrowOutOfRange(index, list.size());
        }
    }

    // Apart from the check: with the message built inside it, GCC 12 at -O2 warns (-Warray-bounds, a false
    // positive) about the access that the check guards.
    [[noreturn]] static void ThrowOutOfRange(std::size_t index, std::size_t size) {
        throw engine::IndexOutOfRangeError("Index " + std::to_string(index) + " is outside a list of " +
                                           std::to_string(size) + " elements.");
    }
};

}  // namespace TorvaneInt::Extensions
