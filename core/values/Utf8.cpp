/*
 * Tests bytes against the rules of UTF-8 or rebuilds them as well-formed text; both public
 * functions step through the input with one shared scanner, so they agree on which bytes are
 * ill-formed.
 */
#include "core/values/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace TorvaneInt::Security::Utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at `pos`, or 0 with `consumed` set to the ill-formed bytes to replace.
std::size_t SequenceAt(std::string_view bytes, std::size_t pos, std::size_t& consumed) {
    // Where char is signed, 0xC3 would be negative without the cast and pass for ASCII below.
    const auto byte = [&bytes](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, so they end in the last branch with stray
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;  // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F;  // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            // F0 80 to F0 8F would encode values below U+10000, which fit in three bytes.
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;  // nothing above U+10FFFF
        }
    } else {
        consumed = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= bytes.size() || byte(pos + i) < low || byte(pos + i) > high) {
            // The failing byte is left out and scanned next as a possible lead: E2 82 41 gives 2,
            // so one replacement, then "A". At least 1, so callers always advance.
            consumed = i;
            return 0;
        }
        // The narrowed range binds the second byte alone.
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

}  // namespace

bool IsWellFormed(std::string_view bytes) {
    std::size_t pos = 0;
    // A shortcut over leading ASCII; empty input falls through to true.
    while (pos < bytes.size() && static_cast<std::uint8_t>(bytes[pos]) < 0x80) {
        ++pos;
    }
    while (pos < bytes.size()) {
        std::size_t consumed = 0;
        const std::size_t length = SequenceAt(bytes, pos, consumed);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::string ReplaceIllFormed(std::string_view bytes) {
    std::string text;
    // Only a first estimate: a lone bad byte grows to three.
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t consumed = 0;
        const std::size_t length = SequenceAt(bytes, pos, consumed);
        if (length == 0) {
            text.append(kReplacement);
            pos += consumed;
        } else {
            text.append(bytes.substr(pos, length));
            pos += length;
        }
    }
    return text;
}

}  // namespace TorvaneInt::Security::Utf8
