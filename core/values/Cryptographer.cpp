#include "core/values/Cryptographer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <random>
#include <utility>

#include "core/values/Base64.h"
#include "core/values/ByteOrder.h"
#include "core/values/Utf8.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::Security {
namespace {

// Changing a byte here makes every fixed-key text made before unreadable.
constexpr std::array<std::uint8_t, 19> kEncryptKeyTable = {0x3C, 0xA7, 0x19, 0x5E, 0xD2, 0x81, 0x6B, 0xF4, 0x0D, 0x97,
                                                           0x2A, 0xC8, 0x53, 0xE6, 0x1F, 0x74, 0xB9, 0x08, 0x9D};

// A GUID's byte form keeps Data1 (4 bytes), Data2 and Data3 (2 bytes each) little-endian and Data4 (8 bytes) as
// it is, so the version nibble, the high nibble of Data3, is the high half of byte 7, and the variant bits, the top
// of Data4, are the top of byte 8.
Сryptographer::Key NewGuidBytes() {
    std::random_device device;
    Сryptographer::Key bytes(16);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t random = device();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(random >> (8 * j));
        }
    }
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

using SmartVariables::detail::LittleEndian;

// The key's bytes for `count` text bytes, to be read a word at a time: the key itself when it is that long, else
// `repeated`, filled with the key round and round.
const std::uint8_t* KeyBytes(std::span<const std::uint8_t> key, std::size_t count, std::span<std::uint8_t> repeated) {
    if (count <= key.size()) {
        return key.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
        repeated[i] = key[i % key.size()];
    }
    return repeated.data();
}

// The bytes of a text to scramble; on the stack when the text is short.
class ByteBuffer {
public:
    explicit ByteBuffer(std::size_t size) : size_(size) {
        if (size > kInline) {
            heap_.resize(size);
        }
    }
    std::span<std::uint8_t> Span() { return {size_ > kInline ? heap_.data() : inline_, size_}; }

private:
    static constexpr std::size_t kInline = 48;
    std::size_t size_;
    std::uint8_t inline_[kInline];
    std::vector<std::uint8_t> heap_;
};

}  // namespace

Сryptographer::Keys Сryptographer::MakeKeys() {
    return {Key(kEncryptKeyTable.begin(), kEncryptKeyTable.end()), NewGuidBytes()};
}

std::string Сryptographer::Encode(std::nullptr_t, KeyArg) {
    return {};
}

std::string Сryptographer::Encode(std::string_view text, KeyArg key) {
    std::string scrambled(Base64::EncodedLength(text.size()), '\0');
    scrambled.resize(EncodeInto(text, Resolve(key, EncodeKey()), scrambled.data()));
    return scrambled;
}

std::string Сryptographer::Encrypt(std::nullptr_t, KeyArg) {
    return {};
}

std::string Сryptographer::Encrypt(std::string_view text, KeyArg key) {
    return Encode(text, Resolve(key, EncryptKey()));
}

std::string Сryptographer::Decode(std::string_view text, KeyArg key) {
    return DecodeText<std::string>(text, Resolve(key, EncodeKey()));
}

std::string Сryptographer::Decrypt(std::string_view text, KeyArg key) {
    return DecodeText<std::string>(text, Resolve(key, EncryptKey()));
}

std::span<std::uint8_t> Сryptographer::Scramble(std::span<std::uint8_t> bytes, KeyArg key) {
    const std::span<const std::uint8_t> k = Resolve(key, EncodeKey());
    if (!bytes.empty() && k.empty()) {
        throw engine::IndexOutOfRangeError();
    }
    // One pass of the key at a time, so the inner loop has no wrap test.
    for (std::size_t start = 0; start < bytes.size(); start += k.size()) {
        const std::size_t count = std::min(k.size(), bytes.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            bytes[start + i] ^= k[i];
        }
    }
    return bytes;
}

std::size_t Сryptographer::EncodeInto(std::string_view text, std::span<const std::uint8_t> key, char* out) {
    // Texts are held as UTF-8, so their chars are already the UTF-8 bytes.
    ByteBuffer buffer(text.size());
    const std::span<std::uint8_t> bytes = buffer.Span();
    if (!text.empty()) {
        std::memcpy(bytes.data(), text.data(), text.size());
    }
    return Base64::Encode(Scramble(bytes, key), out);
}

std::size_t Сryptographer::EncodeInPlace(char* text, std::size_t length, std::span<const std::uint8_t> key, char* out) {
    ScrambleInPlace(text, length, key);
    return Base64::Encode({reinterpret_cast<const std::uint8_t*>(text), length}, out);
}

void Сryptographer::ScrambleInPlace(char* text, std::size_t length, std::span<const std::uint8_t> key) {
    if (length != 0 && key.empty()) {
        throw engine::IndexOutOfRangeError();
    }
    for (std::size_t i = 0, k = 0; i < length; ++i) {
        text[i] = static_cast<char>(text[i] ^ key[k]);
        k = k + 1 == key.size() ? 0 : k + 1;
    }
}

void Сryptographer::EncodeSplitInPlace(char* text, std::size_t length, std::span<const std::uint8_t> key,
                                       std::size_t split, char* first, char* second) {
    using Base64::detail::kEncodePairs;
    if (length > kShortText) {
        ScrambleInPlace(text, length, key);
        Base64::EncodeSplit({reinterpret_cast<const std::uint8_t*>(text), length}, split, first, second);
        return;
    }
    if (length != 0 && key.empty()) {
        throw engine::IndexOutOfRangeError();
    }
    // The bytes to XOR with, read four at a time from each group's first. Scrambling each group as it is encoded
    // leaves the text as it was.
    const std::size_t groups = (length + 2) / 3;
    std::uint8_t repeated[kShortText + 1];
    const std::uint8_t* k = KeyBytes(key, 3 * groups + 1, repeated);
    const auto keyGroup = [k](std::size_t i) {
        std::uint32_t word = 0;
        std::memcpy(&word, k + i, sizeof word);
        // The key's first three bytes as the group's, the first highest.
        if constexpr (std::endian::native == std::endian::little) {
            word = __builtin_bswap32(word);
        }
        return word >> 8;
    };
    const auto quad = [](std::uint32_t group) {
        return kEncodePairs[group >> 12] | (std::uint32_t{kEncodePairs[group & 0xFFF]} << 16);
    };
    const auto put = [first, second, split](std::size_t at, std::uint32_t chars) {
        chars = LittleEndian(chars);
        if (at + 4 <= split) {
            std::memcpy(first + at, &chars, sizeof chars);
        } else if (at >= split) {
            std::memcpy(second + (at - split), &chars, sizeof chars);
        } else if (split - at == 2) {
            // The halves of a whole text split here, in the middle of a group.
            std::memcpy(first + at, &chars, 2);
            std::memcpy(second, reinterpret_cast<const char*>(&chars) + 2, 2);
        } else {
            for (std::size_t j = 0; j < 4; ++j) {
                (at + j < split ? first[at + j] : second[at + j - split]) = static_cast<char>(chars >> (8 * j));
            }
        }
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    std::size_t at = 0;
    for (; i + 3 <= length; i += 3, at += 4) {
        const std::uint32_t plain =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | std::uint32_t{bytes[i + 2]};
        put(at, quad(plain ^ keyGroup(i)));
    }
    // A short last group takes zeros for its missing bytes, and its missing characters are padding.
    if (length - i == 2) {
        const std::uint32_t plain = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        put(at, (quad((plain ^ keyGroup(i)) & 0xFFFF00) & 0xFFFFFF) | (std::uint32_t{'='} << 24));
    } else if (length - i == 1) {
        const std::uint32_t plain = std::uint32_t{bytes[i]} << 16;
        put(at, (quad((plain ^ keyGroup(i)) & 0xFF0000) & 0xFFFF) | (std::uint32_t{'='} << 16) |
                    (std::uint32_t{'='} << 24));
    }
}

std::size_t Сryptographer::UnscrambleShort(std::string_view text, std::span<const std::uint8_t> key, char* out) {
    using Base64::detail::kFlagFourthPad;
    using Base64::detail::kFlagInvalid;
    using Base64::detail::kFlagThirdPad;
    using Base64::detail::kGroupBytes;
    const std::size_t size = text.size();
    if (size == 0 || size % 4 != 0 || size > Base64::EncodedLength(kShortText) || key.empty()) {
        return Base64::kNotWhole;
    }
    // The bytes to XOR with, one for each decoded byte and one more, read four at a time.
    const std::size_t capacity = Base64::DecodedCapacity(size);
    std::uint8_t repeated[kShortText + 1];
    const std::uint8_t* k = KeyBytes(key, capacity + 1, repeated);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const auto group = [](const unsigned char* g) {
        return kGroupBytes[0][g[0]] | kGroupBytes[1][g[1]] | kGroupBytes[2][g[2]] | kGroupBytes[3][g[3]];
    };
    const auto keyBytes = [k](std::size_t at) {
        std::uint32_t word = 0;
        std::memcpy(&word, k + at, sizeof word);
        return LittleEndian(word);
    };
    // A group's three bytes come out in the low three bytes of a word, in the order they have in memory, and its
    // errors in the high byte; the errors are looked at once, at the end, since bytes written for a text that is
    // not whole do not matter. Each group is stored as four bytes, the fourth overwritten by the next group.
    const std::size_t last = capacity - 3;
    std::uint32_t errors = 0;
    std::uint32_t high = 0;
    // The last eight bytes written, the first of them lowest.
    std::uint64_t recent = 0;
    for (std::size_t at = 0; at < last; at += 3, s += 4) {
        const std::uint32_t codes = group(s);
        errors |= codes;
        const std::uint32_t bytes = codes ^ keyBytes(at);
        high |= bytes;
        recent = (recent >> 24) | (std::uint64_t{bytes & 0xFFFFFF} << 40);
        const std::uint32_t stored = LittleEndian(bytes);
        std::memcpy(out + at, &stored, sizeof stored);
    }
    // The last group may end in padding: "=" for two bytes, "==" for one.
    const std::uint32_t codes = group(s);
    const std::uint32_t padding = codes & (kFlagThirdPad | kFlagFourthPad);
    std::size_t tail = 3;
    if (padding == kFlagFourthPad) {
        tail = 2;
    } else if (padding == (kFlagThirdPad | kFlagFourthPad)) {
        tail = 1;
    } else if (padding != 0) {
        return Base64::kNotWhole;
    }
    errors |= codes & kFlagInvalid;
    const std::uint32_t bytes = (codes ^ keyBytes(last)) & (0xFFFFFFu >> (8 * (3 - tail)));
    high |= bytes;
    const std::uint32_t stored = LittleEndian(bytes);
    std::memcpy(out + last, &stored, 3);
    const std::size_t count = last + tail;
    if (count >= 8) {
        // The last eight bytes once more, in one store: the number reading takes them as one word, and a word
        // gathered from separate stores would wait for all of them to reach the cache.
        recent = (recent >> (8 * tail)) | (std::uint64_t{bytes} << (64 - 8 * tail));
        const std::uint64_t word = LittleEndian(recent);
        std::memcpy(out + count - 8, &word, sizeof word);
    }
    // ASCII bytes only: every byte's top bit is clear.
    return errors < (1u << 24) && (high & 0x808080) == 0 ? count : Base64::kNotWhole;
}

std::string_view Сryptographer::Unscramble(std::string_view base64, std::span<const std::uint8_t> key,
                                           Scratch& scratch) {
    std::uint8_t* bytes = scratch.Bytes(Base64::DecodedCapacity(base64.size()));
    const std::span<std::uint8_t> plain = Scramble({bytes, Base64::Decode(base64, bytes)}, key);
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    if (Utf8::IsWellFormed(text)) {
        return text;
    }
    return scratch.Keep(Utf8::ReplaceIllFormed(text));
}

std::uint8_t* Сryptographer::Scratch::Bytes(std::size_t count) {
    if (count <= kInline) {
        return bytes_;
    }
    longBytes_.resize(count);
    return longBytes_.data();
}

std::string_view Сryptographer::Scratch::Keep(std::string text) {
    kept_ = std::move(text);
    return kept_;
}

}  // namespace TorvaneInt::Security
