#pragma once

#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/values/Base64.h"
#include "core/values/Cryptographer.h"
#include "core/values/HalfText.h"
#include "core/values/NumberText.h"
#include "core/values/TypeValue.h"

namespace TorvaneInt::SmartVariables {

struct SerializedForm;
struct ScrambledFields;
template <typename Derived, typename T, typename R, bool Implicit>
class IntegerConversion;

template <typename T, typename... Ts>
concept OneOf = (std::same_as<T, Ts> || ...);

// Text forms of a longest length are held inside the value; texts, which have none, on the heap.
template <typename T>
concept BoundedTextForm = requires {
    TextForm<T>::kCapacity;
};

// The serialisation copy of a value: the value itself, except where a type says otherwise (a date-time keeps its
// default text).
template <typename T>
struct SerializedCopy {
    using Type = T;
    static const T& From(const T& value) { return value; }
};

// What every scrambled value type shares: the value lives only as the per-run scrambled text of its text form,
// split into two halves, and optionally as a fixed-key text. Every read unscrambles and converts, every store
// formats and scrambles again; nothing else holds the plain value except the serialisation copy.
template <typename T>
class ScrambledValue {
public:
    // The kept fixed-key text, or empty.
    const std::string& EncryptedValue() const noexcept { return encryptedValue; }

    // Keeps the fixed-key text of `value`, which need not be the held one; the halves stay as they are, and since
    // reads take the fixed-key text first, the value reads as `value` from then on.
    void Encrypt(T value) { encryptedValue = Security::Сryptographer::Encrypt(value); }

    // Serialisation hooks; nothing registers or calls them.
    void OnBeforeSerialize() { serializeValue = SerializedCopy<T>::From(Get()); }
    void OnAfterDeserialize() {}

protected:
    // Zero-initialised: reads as T's zero without touching the scrambler.
    ScrambledValue() = default;
    ScrambledValue(const T& value, bool allowAutoEncrypt)
        : autoEncrypt(allowAutoEncrypt), serializeValue(SerializedCopy<T>::From(value)) {
        Set(value);
    }
    ScrambledValue(std::string_view text, TypeValue type);

    T Get() const;
    void Set(const T& value);

private:
    friend struct SerializedForm;
    friend struct ScrambledFields;
    template <typename Derived, typename U, typename R, bool Implicit>
    friend class IntegerConversion;

    void StoreHalves(const T& value);
    // Scrambles `text` where it lies.
    void StoreHalves(char* text, std::size_t length);

    struct HalfOf {
        template <typename U>
        static auto Pick() {
            if constexpr (BoundedTextForm<U>) {
                return HalfText<Security::Base64::EncodedLength(TextForm<U>::kCapacity) / 2>();
            } else {
                return GrowingHalfText();
            }
        }
    };
    using Half = decltype(HalfOf::template Pick<T>());

    Half a;
    Half b;
    std::string encryptedValue;
    bool autoEncrypt = false;
    typename SerializedCopy<T>::Type serializeValue{};
};

// The stored fields seen from outside: copies of the halves, for checks of how a value is kept, and the field-by-field
// equality that smart variables use to tell a store that changes nothing.
struct ScrambledFields {
    // The same halves, fixed-key text, automatic encryption and serialisation copy; not-a-number copies are equal.
    template <typename T>
    static bool Same(const ScrambledValue<T>& x, const ScrambledValue<T>& y) {
        return x.a.View() == y.a.View() && x.b.View() == y.b.View() && x.encryptedValue == y.encryptedValue &&
               x.autoEncrypt == y.autoEncrypt && SameCopy(x.serializeValue, y.serializeValue);
    }

    template <typename T>
    static std::string A(const ScrambledValue<T>& value) {
        return std::string(value.a.View());
    }
    template <typename T>
    static std::string B(const ScrambledValue<T>& value) {
        return std::string(value.b.View());
    }

private:
    template <typename T>
    static bool SameCopy(const T& x, const T& y) {
        if constexpr (std::is_floating_point_v<T>) {
            return x == y || (x != x && y != y);
        } else {
            return x == y;
        }
    }
};

template <typename T>
ScrambledValue<T>::ScrambledValue(std::string_view text, TypeValue type) {
    using Security::Сryptographer;
    T value{};
    switch (type) {
        case TypeValue::Encrypted:
            encryptedValue = text;
            value = Сryptographer::Decrypt<T>(text);
            break;
        case TypeValue::Encoded:
            value = Сryptographer::Decode<T>(text);
            break;
        default:
            value = text.empty() ? T{} : TextForm<T>::Read(text);
            break;
    }
    serializeValue = SerializedCopy<T>::From(value);
    // A kept fixed-key text already reads as `value`, so only the halves are stored.
    StoreHalves(value);
}

template <typename T>
T ScrambledValue<T>::Get() const {
    using Security::Сryptographer;
    if (!encryptedValue.empty()) {
        return Сryptographer::DecodeText<T>(encryptedValue, Сryptographer::EncryptKey());
    }
    if (a.empty()) {
        return T{};
    }
    if constexpr (!BoundedTextForm<T>) {
        std::string joined;
        joined.reserve(a.size() + b.size());
        joined.append(a.View()).append(b.View());
        return Сryptographer::DecodeText<T>(joined, Сryptographer::EncodeKey());
    } else {
        // Whole blocks are joined: a copy of a known length is a few moves, one of a length known only now a call.
        char joined[2 * Half::kCapacity];
        std::memcpy(joined, a.Block(), Half::kCapacity);
        std::memcpy(joined + a.size(), b.Block(), Half::kCapacity);
        return Сryptographer::DecodeText<T>(std::string_view(joined, a.size() + b.size()), Сryptographer::EncodeKey());
    }
}

// Without automatic encryption a kept fixed-key text is dropped, so that reads return what was stored last.
template <typename T>
void ScrambledValue<T>::Set(const T& value) {
    using Security::Сryptographer;
    if constexpr (!BoundedTextForm<T>) {
        std::string text(value);
        StoreHalves(text.data(), text.size());
        if (autoEncrypt) {
            encryptedValue = Сryptographer::Encrypt(std::string_view(value));
        } else {
            encryptedValue.clear();
        }
    } else {
        char text[TextForm<T>::kCapacity];
        char fixedKeyText[TextForm<T>::kCapacity];
        const std::size_t length = TextForm<T>::Write(value, text);
        if (autoEncrypt) {
            std::memcpy(fixedKeyText, text, length);
        }
        StoreHalves(text, length);
        if (autoEncrypt) {
            char scrambled[Security::Base64::EncodedLength(TextForm<T>::kCapacity)];
            encryptedValue.assign(
                scrambled, Сryptographer::EncodeInPlace(fixedKeyText, length, Сryptographer::EncryptKey(), scrambled));
        } else {
            encryptedValue.clear();
        }
    }
}

template <typename T>
void ScrambledValue<T>::StoreHalves(const T& value) {
    if constexpr (BoundedTextForm<T>) {
        char text[TextForm<T>::kCapacity];
        StoreHalves(text, TextForm<T>::Write(value, text));
    } else {
        std::string text(value);
        StoreHalves(text.data(), text.size());
    }
}

template <typename T>
void ScrambledValue<T>::StoreHalves(char* text, std::size_t length) {
    using Security::Сryptographer;
    // Written straight into the halves: copied there from a buffer, they would wait for the buffer's stores.
    const std::size_t scrambledLength = Security::Base64::EncodedLength(length);
    const std::size_t half = scrambledLength / 2;
    Сryptographer::EncodeSplitInPlace(text, length, Сryptographer::EncodeKey(), half, a.Fill(half),
                                      b.Fill(scrambledLength - half));
}

}  // namespace TorvaneInt::SmartVariables
