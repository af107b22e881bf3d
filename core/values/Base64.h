#pragma once

#include <array>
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
// Encode, with the first `split` characters written to `first` and the rest to `second`.
std::size_t EncodeSplit(std::span<const std::uint8_t> bytes, std::size_t split, char* first, char* second);

// Writes the bytes of `text` to `out` (DecodedCapacity(text.size()) bytes) and returns their count. Spaces, tabs
// and line breaks are skipped. Fails with engine::FormatError when the rest is not a whole number of four-character
// groups or holds a character outside the alphabet or misplaced padding.
std::size_t Decode(std::string_view text, std::uint8_t* out);

inline constexpr std::size_t kNotWhole = static_cast<std::size_t>(-1);

// Decode for the texts Encode writes, whole groups of the alphabet with padding only at the end: the same bytes and
// count, or kNotWhole, and then some bytes may have been written and Decode must read the text. Never fails.
inline std::size_t DecodeWhole(std::string_view text, std::uint8_t* out);
// The same, handing each byte in turn to `put`.
template <typename Put>
std::size_t DecodeWholeTo(std::string_view text, Put put);

namespace detail {

inline constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Codes above the 64 of the alphabet; OR-ing four codes tells at once whether any of them is one.
inline constexpr std::uint8_t kPad = 64;
inline constexpr std::uint8_t kSkip = 65;
inline constexpr std::uint8_t kInvalid = 66;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::uint8_t i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
    table['='] = kPad;
    table[' '] = kSkip;
    table['\t'] = kSkip;
    table['\r'] = kSkip;
    table['\n'] = kSkip;
    return table;
}
inline constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

// A group decoded by four lookups and three ORs: for each of its four places, every character's bits at their place
// among the group's three bytes, laid out as a little-endian word holds them in memory, the first byte lowest. The
// high byte tells errors: a character outside the alphabet or padding where it cannot be, or padding in the third or
// the fourth place, which only the last group may hold.
inline constexpr std::uint32_t kFlagInvalid = 1u << 24;
inline constexpr std::uint32_t kFlagThirdPad = 1u << 25;
inline constexpr std::uint32_t kFlagFourthPad = 1u << 26;

constexpr std::array<std::array<std::uint32_t, 256>, 4> MakeGroupTables() {
    std::array<std::array<std::uint32_t, 256>, 4> tables{};
    for (std::size_t c = 0; c < 256; ++c) {
        const std::uint32_t code = kDecode[c];
        if (code < 64) {
            tables[0][c] = code << 2;
            tables[1][c] = (code >> 4) | ((code & 15) << 12);
            tables[2][c] = ((code >> 2) << 8) | ((code & 3) << 22);
            tables[3][c] = code << 16;
        } else {
            tables[0][c] = kFlagInvalid;
            tables[1][c] = kFlagInvalid;
            tables[2][c] = code == kPad ? kFlagThirdPad : kFlagInvalid;
            tables[3][c] = code == kPad ? kFlagFourthPad : kFlagInvalid;
        }
    }
    return tables;
}
inline constexpr std::array<std::array<std::uint32_t, 256>, 4> kGroupBytes = MakeGroupTables();

// The two characters of each 12 bits, the first in the low byte: a group is encoded by two lookups.
constexpr std::array<std::uint16_t, 4096> MakePairTable() {
    std::array<std::uint16_t, 4096> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(kAlphabet[i >> 6]) |
                                              (static_cast<unsigned char>(kAlphabet[i & 63]) << 8));
    }
    return table;
}
inline constexpr std::array<std::uint16_t, 4096> kEncodePairs = MakePairTable();

}  // namespace detail

template <typename Put>
std::size_t DecodeWholeTo(std::string_view text, Put put) {
    using detail::kDecode;
    using detail::kPad;
    if (text.empty() || text.size() % 4 != 0) {
        return kNotWhole;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const auto* last = s + text.size() - 4;
    for (; s < last; s += 4) {
        const std::uint32_t c0 = kDecode[s[0]], c1 = kDecode[s[1]], c2 = kDecode[s[2]], c3 = kDecode[s[3]];
        if ((c0 | c1 | c2 | c3) >= 64) {
            return kNotWhole;
        }
        const std::uint32_t group = (c0 << 18) | (c1 << 12) | (c2 << 6) | c3;
        put(static_cast<std::uint8_t>(group >> 16));
        put(static_cast<std::uint8_t>(group >> 8));
        put(static_cast<std::uint8_t>(group));
    }
    const std::uint32_t c0 = kDecode[s[0]], c1 = kDecode[s[1]], c2 = kDecode[s[2]], c3 = kDecode[s[3]];
    const std::size_t whole = text.size() / 4 * 3;
    if ((c0 | c1) >= 64) {
        return kNotWhole;
    }
    const std::uint32_t group = (c0 << 18) | (c1 << 12) | ((c2 & 63) << 6) | (c3 & 63);
    if ((c2 | c3) < 64) {
        put(static_cast<std::uint8_t>(group >> 16));
        put(static_cast<std::uint8_t>(group >> 8));
        put(static_cast<std::uint8_t>(group));
        return whole;
    }
    if (c2 < 64 && c3 == kPad) {
        put(static_cast<std::uint8_t>(group >> 16));
        put(static_cast<std::uint8_t>(group >> 8));
        return whole - 1;
    }
    if (c2 == kPad && c3 == kPad) {
        put(static_cast<std::uint8_t>(group >> 16));
        return whole - 2;
    }
    return kNotWhole;
}

inline std::size_t DecodeWhole(std::string_view text, std::uint8_t* out) {
    return DecodeWholeTo(text, [&out](std::uint8_t byte) { *out++ = byte; });
}

}  // namespace TorvaneInt::Security::Base64
