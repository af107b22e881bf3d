#pragma once

#include <bit>
#include <cstdint>

namespace TorvaneInt::SmartVariables::detail {

// A word read from or written to memory, in the order a little-endian machine keeps its bytes: the first byte
// lowest. The byte tricks of the short text paths rely on that order.
template <typename Word>
Word LittleEndian(Word word) {
    if constexpr (std::endian::native == std::endian::big) {
        if constexpr (sizeof word == 8) {
            return __builtin_bswap64(word);
        } else {
            return __builtin_bswap32(word);
        }
    }
    return word;
}

}  // namespace TorvaneInt::SmartVariables::detail
