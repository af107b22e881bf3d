#include "core/values/Cryptographer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <utility>

#include "core/values/Base64.h"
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

std::size_t Сryptographer::UnscrambleShort(std::string_view text, std::span<const std::uint8_t> key, char* out) {
    if (text.size() > Base64::EncodedLength(kShortText) || key.empty()) {
        return Base64::kNotWhole;
    }
    // Each byte is unscrambled as it is decoded: read back from memory, the bytes would wait for their stores.
    std::uint8_t high = 0;
    std::size_t k = 0;
    char* p = out;
    std::size_t count = 0;
    if (Base64::DecodedCapacity(text.size()) <= key.size()) {
        // The key does not come round again, so its position is the byte's.
        count = Base64::DecodeWholeTo(text, [&](std::uint8_t byte) {
            byte ^= key[static_cast<std::size_t>(p - out)];
            high |= byte;
            *p++ = static_cast<char>(byte);
        });
    } else {
        count = Base64::DecodeWholeTo(text, [&](std::uint8_t byte) {
            byte ^= key[k];
            k = k + 1 == key.size() ? 0 : k + 1;
            high |= byte;
            *p++ = static_cast<char>(byte);
        });
    }
    return count != Base64::kNotWhole && high < 0x80 ? count : Base64::kNotWhole;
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
