#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/CultureInfo.h"
#include "core/values/ScrambledValue.h"
#include "core/values/TypeValue.h"
#include "core/values/echar.h"

namespace TorvaneInt::SmartVariables {

enum class NormalizationForm { FormC = 1, FormD = 2, FormKC = 5, FormKD = 6 };
enum class StringSplitOptions { None = 0, RemoveEmptyEntries = 1 };

// A text kept scrambled in memory as its UTF-8 bytes. Positions, lengths and characters are those of the text's
// UTF-16 code units, as the text operations of the runtime count them; a missing text is held as the empty one.
// Every operation that makes a text returns a new estring (plain text, automatic encryption off); queries return
// plain results. Positions out of range fail with engine::ArgumentError naming the parameter; the indexer fails with
// engine::IndexOutOfRangeError. Comparisons are ordinal. There is no comparison, ordering or hash.
class estring : public ScrambledValue<std::string> {
public:
    static inline const std::string Empty;

    // Zero-initialised: reads the empty text without touching the scrambler.
    estring() = default;
    // `type` tells what `text` is: the text itself, or its scrambled text with the per-run or the fixed key. A
    // null text is a missing one. Also the implicit conversion from text, which takes the text itself.
    estring(const char* text, TypeValue type = TypeValue::Normal);        // NOLINT(google-explicit-constructor)
    estring(std::string_view text, TypeValue type = TypeValue::Normal);   // NOLINT(google-explicit-constructor)
    estring(const std::string& text, TypeValue type = TypeValue::Normal)  // NOLINT(google-explicit-constructor)
        : estring(std::string_view(text), type) {}
    estring(std::string_view text, bool allowAutoEncrypt, TypeValue type = TypeValue::Normal);
    // From UTF-16 characters.
    estring(std::u16string_view characters, TypeValue type = TypeValue::Normal);
    estring(std::u16string_view characters, bool allowAutoEncrypt, TypeValue type = TypeValue::Normal);

    operator std::string() const { return Get(); }  // NOLINT(google-explicit-constructor)

    std::int32_t Length() const;
    echar operator[](std::int32_t index) const;

    static estring Concat(std::string_view a, std::string_view b);
    static estring Concat(std::string_view a, std::string_view b, std::string_view c);
    static estring Concat(std::string_view a, std::string_view b, std::string_view c, std::string_view d);
    static estring Concat(std::span<const std::string> texts);
    static estring Concat(std::initializer_list<std::string_view> texts);
    static estring Copy(std::string_view text);
    // Composite formatting of texts: "{0}", "{1,5}" (right-aligned in 5), "{1,-5}" (left-aligned), "{{" and "}}".
    // A format component ("{0:N2}") is ignored, as it is for text arguments. A bad item or an index beyond the
    // arguments fails with engine::FormatError.
    static estring Format(std::string_view format, std::span<const std::string> args);
    static estring Format(std::string_view format, std::initializer_list<std::string_view> args);
    static estring Format(const IFormatProvider&, std::string_view format,
                          std::initializer_list<std::string_view> args) {
        return Format(format, args);
    }
    // The one instance of the text kept for the whole run.
    static estring Intern(std::string_view text);
    // The kept instance, or the empty text when the text was never interned.
    static estring IsInterned(std::string_view text);
    static estring Join(std::string_view separator, std::span<const std::string> values);
    static estring Join(std::string_view separator, std::initializer_list<std::string_view> values);
    static estring Join(std::string_view separator, std::span<const std::string> values, std::int32_t startIndex,
                        std::int32_t count);
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool IsNullOrWhiteSpace(const char* text);
    static bool IsNullOrWhiteSpace(std::string_view text);

    bool Contains(std::string_view value) const;
    bool EndsWith(std::string_view value) const;
    bool StartsWith(std::string_view value) const;
    // -1 when absent.
    std::int32_t IndexOf(char16_t value, std::int32_t startIndex = 0) const;
    std::int32_t IndexOf(char16_t value, std::int32_t startIndex, std::int32_t count) const;
    std::int32_t IndexOf(std::string_view value, std::int32_t startIndex = 0) const;
    std::int32_t IndexOf(std::string_view value, std::int32_t startIndex, std::int32_t count) const;
    std::int32_t IndexOfAny(std::u16string_view anyOf, std::int32_t startIndex = 0) const;
    // Searching backwards from `startIndex` (the last character when absent).
    std::int32_t LastIndexOf(char16_t value, std::optional<std::int32_t> startIndex = std::nullopt) const;
    std::int32_t LastIndexOf(std::string_view value) const;
    std::int32_t LastIndexOfAny(std::u16string_view anyOf, std::optional<std::int32_t> startIndex = std::nullopt) const;
    // Normalization is known for texts of the basic Latin letters only, which every form leaves as they are; for
    // any other text both fail with engine::NotSupportedError.
    bool IsNormalized(NormalizationForm form = NormalizationForm::FormC) const;
    // The characters, to go through in order.
    std::u16string GetEnumerator() const;

    estring Insert(std::int32_t startIndex, std::string_view value) const;
    estring Normalize(NormalizationForm form = NormalizationForm::FormC) const;
    estring PadLeft(std::int32_t totalWidth, char16_t paddingChar = u' ') const;
    estring PadRight(std::int32_t totalWidth, char16_t paddingChar = u' ') const;
    estring Remove(std::int32_t startIndex) const;
    estring Remove(std::int32_t startIndex, std::int32_t count) const;
    estring Replace(char16_t oldChar, char16_t newChar) const;
    // An empty `oldValue` fails with engine::ArgumentError.
    estring Replace(std::string_view oldValue, std::string_view newValue) const;
    estring Substring(std::int32_t startIndex) const;
    estring Substring(std::int32_t startIndex, std::int32_t length) const;
    // Unicode case mapping of each character of the basic plane; the culture is the invariant one.
    estring ToLower() const { return ToLowerInvariant(); }
    estring ToLowerInvariant() const;
    estring ToUpper() const { return ToUpperInvariant(); }
    estring ToUpperInvariant() const;
    // Without characters, white space as the runtime knows it.
    estring Trim(std::u16string_view trimChars = {}) const;
    estring TrimEnd(std::u16string_view trimChars = {}) const;
    estring TrimStart(std::u16string_view trimChars = {}) const;

    // Without separators, on white space. At most `count` parts; the last holds the rest.
    std::vector<estring> Split(std::u16string_view separators = {}, std::int32_t count = 0x7FFFFFFF,
                               StringSplitOptions options = StringSplitOptions::None) const;
    std::vector<estring> Split(std::u16string_view separators, StringSplitOptions options) const {
        return Split(separators, 0x7FFFFFFF, options);
    }
    std::vector<estring> Split(std::span<const std::string> separators, StringSplitOptions options) const;
    std::vector<echar> ToCharArray() const;
    std::vector<echar> ToCharArray(std::int32_t startIndex, std::int32_t length) const;

    std::string ToString() const { return Get(); }
    std::string ToString(const IFormatProvider&) const { return Get(); }
};

}  // namespace TorvaneInt::SmartVariables
