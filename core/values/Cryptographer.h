#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/values/Base64.h"
#include "core/values/NumberText.h"

namespace TorvaneInt::SmartVariables {
template <typename T>
class ScrambledValue;
}

namespace TorvaneInt::Security {

// A value whose text form the scrambler knows.
template <typename T>
concept Scramblable = requires(T value, char* out) {
    SmartVariables::TextForm<T>::Write(value, out);
};

// What an unscrambled text can be turned back into: a value with a text form, or the text itself.
template <typename T>
concept Unscramblable = std::same_as<T, std::string> || requires(std::string_view text) {
    SmartVariables::TextForm<T>::Read(text);
};

// The scrambler of every scrambled value: the UTF-8 bytes of a value's text form, XOR-ed with a repeating key, as
// Base64. The first letter of the name is the Cyrillic capital Es (U+0421), not a Latin C.
class Сryptographer {
public:
    using Key = std::vector<std::uint8_t>;
    // An absent key stands for the operation's default key. A present key is used as it is: an empty one fails with
    // engine::IndexOutOfRangeError on the first byte it should scramble.
    using KeyArg = std::optional<std::span<const std::uint8_t>>;

    Сryptographer() = delete;

    // Both keys are made together on the first use of either and may be replaced by any caller.
    // The fixed key: 19 bytes of a constant table, the same in every run, so its texts stay readable across runs.
    static Key& EncryptKey() { return TheKeys().encrypt; }
    // The per-run key: the byte form of a fresh random (version 4) GUID, so its texts read back only in this run.
    static Key& EncodeKey() { return TheKeys().encode; }

    // Default key EncodeKey. nullptr stands for a missing value and gives the empty text.
    static std::string Encode(std::nullptr_t, KeyArg key = std::nullopt);
    static std::string Encode(std::string_view text, KeyArg key = std::nullopt);
    template <Scramblable T>
    static std::string Encode(T value, KeyArg key = std::nullopt);

    // As Encode, with EncryptKey as the default key.
    static std::string Encrypt(std::nullptr_t, KeyArg key = std::nullopt);
    static std::string Encrypt(std::string_view text, KeyArg key = std::nullopt);
    template <Scramblable T>
    static std::string Encrypt(T value, KeyArg key = std::nullopt);

    // The unscrambled text; the empty text for an empty one. Fails with engine::FormatError on text that is not
    // Base64. Bytes that are not UTF-8 come out as U+FFFD.
    static std::string Decode(std::string_view text, KeyArg key = std::nullopt);
    static std::string Decrypt(std::string_view text, KeyArg key = std::nullopt);

    // The unscrambled text converted to T: T's zero for an empty text, the text itself for std::string. Fails also
    // with the conversion's engine::FormatError or engine::OverflowError.
    template <Unscramblable T>
    static T Decode(std::string_view text, KeyArg key = std::nullopt);
    template <Unscramblable T>
    static T Decrypt(std::string_view text, KeyArg key = std::nullopt);

private:
    template <typename T>
    friend class SmartVariables::ScrambledValue;

    // Room for one text being unscrambled; the short texts of scrambled values never leave the stack.
    class Scratch {
    public:
        std::uint8_t* Bytes(std::size_t count);
        std::string_view Keep(std::string text);

    private:
        static constexpr std::size_t kInline = 64;
        std::uint8_t bytes_[kInline];
        std::vector<std::uint8_t> longBytes_;
        std::string kept_;
    };

    struct Keys {
        Key encrypt;
        Key encode;
    };
    // Inline, so that reaching a key on every read costs one test of the guard and no call.
    static Keys& TheKeys() {
        static Keys keys = MakeKeys();
        return keys;
    }
    static Keys MakeKeys();

    // XORs each byte with the key, going round the key, and returns the same bytes.
    static std::span<std::uint8_t> Scramble(std::span<std::uint8_t> bytes, KeyArg key = std::nullopt);

    // Writes Base64::EncodedLength(text.size()) characters to `out` and returns that count.
    static std::size_t EncodeInto(std::string_view text, std::span<const std::uint8_t> key, char* out);
    // EncodeInto for a text the caller no longer needs: it is scrambled where it lies.
    static std::size_t EncodeInPlace(char* text, std::size_t length, std::span<const std::uint8_t> key, char* out);
    // The first step of EncodeInPlace: Scramble on chars, failing in the same way.
    static void ScrambleInPlace(char* text, std::size_t length, std::span<const std::uint8_t> key);
    // EncodeInPlace with the Base64 text split: the first `split` characters go to `first`, the rest to `second`.
    static void EncodeSplitInPlace(char* text, std::size_t length, std::span<const std::uint8_t> key, std::size_t split,
                                   char* first, char* second);
    // The unscrambled text of the Base64 text, held by `scratch`.
    static std::string_view Unscramble(std::string_view text, std::span<const std::uint8_t> key, Scratch& scratch);

    // Room for the unscrambled text of any value's own scrambled text.
    static constexpr std::size_t kShortText = 48;
    // The short paths' buffers hold kShortText bytes and one more: whole groups of three fill them exactly.
    static_assert(kShortText % 3 == 0);
    // The length of that text written to `out` (kShortText characters), or Base64::kNotWhole when the text is
    // longer, not as Encode writes it, or not ASCII, or the key is empty: then Unscramble must read it. ASCII texts
    // are well-formed UTF-8, and a text with other bytes is no number, so the numbers never need the UTF-8 pass.
    static std::size_t UnscrambleShort(std::string_view text, std::span<const std::uint8_t> key, char* out);

    template <Scramblable T>
    static std::string EncodeValue(T value, std::span<const std::uint8_t> key);
    template <Unscramblable T>
    static T DecodeText(std::string_view text, std::span<const std::uint8_t> key);

    static std::span<const std::uint8_t> Resolve(KeyArg key, const Key& fallback) {
        return key ? *key : std::span<const std::uint8_t>(fallback);
    }
};

template <Scramblable T>
std::string Сryptographer::Encode(T value, KeyArg key) {
    return EncodeValue(value, Resolve(key, EncodeKey()));
}

template <Scramblable T>
std::string Сryptographer::Encrypt(T value, KeyArg key) {
    return EncodeValue(value, Resolve(key, EncryptKey()));
}

template <Unscramblable T>
T Сryptographer::Decode(std::string_view text, KeyArg key) {
    return DecodeText<T>(text, Resolve(key, EncodeKey()));
}

template <Unscramblable T>
T Сryptographer::Decrypt(std::string_view text, KeyArg key) {
    return DecodeText<T>(text, Resolve(key, EncryptKey()));
}

template <Scramblable T>
std::string Сryptographer::EncodeValue(T value, std::span<const std::uint8_t> key) {
    char text[SmartVariables::TextForm<T>::kCapacity];
    const std::size_t length = SmartVariables::TextForm<T>::Write(value, text);
    return Encode(std::string_view(text, length), key);
}

template <Unscramblable T>
T Сryptographer::DecodeText(std::string_view text, std::span<const std::uint8_t> key) {
    if (text.empty()) {
        return T{};
    }
    if constexpr (!std::is_same_v<T, std::string>) {
        char plain[kShortText];
        const std::size_t length = UnscrambleShort(text, key, plain);
        if (length != Base64::kNotWhole) {
            return SmartVariables::TextForm<T>::Read(std::string_view(plain, length));
        }
    }
    Scratch scratch;
    const std::string_view plain = Unscramble(text, key, scratch);
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(plain);
    } else {
        return SmartVariables::TextForm<T>::Read(plain);
    }
}

}  // namespace TorvaneInt::Security
