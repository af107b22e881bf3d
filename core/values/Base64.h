#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Standard Base64: alphabet A-Z, a-z, 0-9, "+" and "/", "=" padding, no line breaks.
namespace TorvaneInt::Security::Base64 {

constexpr std::size_t EncodedLength(std::size_t byteCount) {
    return (byteCount + 2) / 3 * 4;
}
// Room enough for the bytes of any text of `charCount` characters.
constexpr std::size_t DecodedCapacity(std::size_t charCount) {
    return charCount / 4 * 3;
}

// Writes EncodedLength(bytes.size()) characters to `out` and returns that count.
std::size_t Encode(std::span<const std::uint8_t> bytes, char* out);

// Writes the bytes of `text` to `out` (DecodedCapacity(text.size()) bytes) and returns their count. Spaces, tabs
// and line breaks are skipped. Fails with engine::FormatError when the rest is not a whole number of four-character
// groups or holds a character outside the alphabet or misplaced padding.
std::size_t Decode(std::string_view text, std::uint8_t* out);

}  // namespace TorvaneInt::Security::Base64
