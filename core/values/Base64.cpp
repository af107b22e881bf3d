#include "core/values/Base64.h"

#include <array>

#include "platform/engine/Errors.h"

namespace TorvaneInt::Security::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Codes above the 64 of the alphabet; OR-ing four codes tells at once whether any of them is one.
constexpr std::uint8_t kPad = 64;
constexpr std::uint8_t kSkip = 65;
constexpr std::uint8_t kInvalid = 66;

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
constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

// Writes the bytes of the codes gathered in `group`: 3 for a whole group, 2 before "=", 1 before "==".
void PutBytes(std::uint32_t group, int count, std::uint8_t*& p) {
    *p++ = static_cast<std::uint8_t>(group >> 16);
    if (count > 1) {
        *p++ = static_cast<std::uint8_t>(group >> 8);
    }
    if (count > 2) {
        *p++ = static_cast<std::uint8_t>(group);
    }
}

// The general reading: white space anywhere, and the two kinds of error told apart.
std::size_t DecodeSlowly(std::string_view text, std::uint8_t* out) {
    std::uint8_t* p = out;
    std::uint32_t group = 0;
    int groupCount = 0;
    std::size_t significant = 0;
    int padding = 0;
    bool invalid = false;
    for (const char c : text) {
        const std::uint8_t code = kDecode[static_cast<unsigned char>(c)];
        if (code == kSkip) {
            continue;
        }
        ++significant;
        if (code == kPad) {
            ++padding;
            continue;
        }
        if (code == kInvalid || padding != 0) {
            invalid = true;
            continue;
        }
        group = (group << 6) | code;
        if (++groupCount == 4) {
            PutBytes(group, 3, p);
            group = 0;
            groupCount = 0;
        }
    }
    if (significant % 4 != 0) {
        throw engine::FormatError("Invalid length for a Base-64 char array or string.");
    }
    if (invalid || padding > 2) {
        throw engine::FormatError(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
            "characters, or an illegal character among the padding characters.");
    }
    // With whole groups and padding only at the end, three codes remain before "=" and two before "==".
    if (groupCount > 0) {
        PutBytes(group << (6 * (4 - groupCount)), groupCount - 1, p);
    }
    return static_cast<std::size_t>(p - out);
}

}  // namespace

std::size_t Encode(std::span<const std::uint8_t> bytes, char* out) {
    char* p = out;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *p++ = kAlphabet[group >> 18];
        *p++ = kAlphabet[(group >> 12) & 63];
        *p++ = kAlphabet[(group >> 6) & 63];
        *p++ = kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest != 0) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        *p++ = kAlphabet[group >> 18];
        *p++ = kAlphabet[(group >> 12) & 63];
        *p++ = rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        *p++ = '=';
    }
    return static_cast<std::size_t>(p - out);
}

// Texts the scrambler made itself are whole groups of the alphabet with padding only at the end: they are read four
// characters at a time, and anything else goes the general way.
std::size_t Decode(std::string_view text, std::uint8_t* out) {
    if (text.empty() || text.size() % 4 != 0) {
        return DecodeSlowly(text, out);
    }
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const auto* last = s + text.size() - 4;
    std::uint8_t* p = out;
    for (; s < last; s += 4) {
        const std::uint32_t c0 = kDecode[s[0]], c1 = kDecode[s[1]], c2 = kDecode[s[2]], c3 = kDecode[s[3]];
        if ((c0 | c1 | c2 | c3) >= 64) {
            return DecodeSlowly(text, out);
        }
        PutBytes((c0 << 18) | (c1 << 12) | (c2 << 6) | c3, 3, p);
    }
    const std::uint32_t c0 = kDecode[s[0]], c1 = kDecode[s[1]], c2 = kDecode[s[2]], c3 = kDecode[s[3]];
    const std::uint32_t group = (c0 << 18) | (c1 << 12) | ((c2 & 63) << 6) | (c3 & 63);
    if ((c0 | c1) >= 64) {
        return DecodeSlowly(text, out);
    }
    if ((c2 | c3) < 64) {
        PutBytes(group, 3, p);
    } else if (c2 < 64 && c3 == kPad) {
        PutBytes(group, 2, p);
    } else if (c2 == kPad && c3 == kPad) {
        PutBytes(group, 1, p);
    } else {
        return DecodeSlowly(text, out);
    }
    return static_cast<std::size_t>(p - out);
}

}  // namespace TorvaneInt::Security::Base64
