#include "core/values/Base64.h"

#include <cstring>

#include "platform/engine/Errors.h"

namespace TorvaneInt::Security::Base64 {
namespace {

using detail::kAlphabet;
using detail::kDecode;
using detail::kInvalid;
using detail::kPad;
using detail::kSkip;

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
    return EncodeSplit(bytes, EncodedLength(bytes.size()), out, nullptr);
}

std::size_t EncodeSplit(std::span<const std::uint8_t> bytes, std::size_t split, char* first, char* second) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3, at += 4) {
        const std::size_t count = bytes.size() - i;
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                    (count > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (count > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        // Gathered and written at once: a char written alone might be one of `bytes`, which then must be read again.
        const char quad[4] = {kAlphabet[group >> 18], kAlphabet[(group >> 12) & 63],
                              count > 1 ? kAlphabet[(group >> 6) & 63] : '=', count > 2 ? kAlphabet[group & 63] : '='};
        if (at + 4 <= split) {
            std::memcpy(first + at, quad, 4);
        } else if (at >= split) {
            std::memcpy(second + (at - split), quad, 4);
        } else {
            for (std::size_t j = 0; j < 4; ++j) {
                (at + j < split ? first[at + j] : second[at + j - split]) = quad[j];
            }
        }
    }
    return at;
}

// Texts the scrambler made itself are read four characters at a time; anything else goes the general way.
std::size_t Decode(std::string_view text, std::uint8_t* out) {
    const std::size_t count = DecodeWhole(text, out);
    return count != kNotWhole ? count : DecodeSlowly(text, out);
}

}  // namespace TorvaneInt::Security::Base64
