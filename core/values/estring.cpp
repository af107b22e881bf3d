/*
 * Works on a scrambled string by taking its plain UTF-8 text out with Get(), computing on that
 * copy and building a new estring from the result; the methods here leave the held text as it was.
 * Positions and lengths count UTF-16 code units, so methods that take or return an index go
 * through ToUtf16 first and, when they yield text, back through ToUtf8. Searches that need no
 * index, such as Contains and the string form of Replace, stay on the bytes. The one piece of
 * shared state is the intern pool, filled by Intern and read by IsInterned.
 */
#include "core/values/estring.h"

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cwctype>
#include <mutex>
#include <unordered_set>

#include "core/values/Cryptographer.h"
#include "core/values/Utf8.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

// Stands in for half of a surrogate pair that has no partner, since UTF-8 has no form for it.
constexpr char16_t kReplacement = 0xFFFD;

// UTF-8 to UTF-16 code units; ill-formed bytes become U+FFFD, as the runtime's decoder gives them.
std::u16string ToUtf16(std::string_view text) {
    // The decoding loop below trusts lead bytes and reads continuation bytes without checking the
    // end of the buffer, so the text must be well formed before it starts.
    const std::string wellFormed =
        Security::Utf8::IsWellFormed(text) ? std::string(text) : Security::Utf8::ReplaceIllFormed(text);
    std::u16string units;
    // The byte count is an upper bound for the units: sequences of one to three bytes give one
    // unit and four bytes give two.
    units.reserve(wellFormed.size());
    for (std::size_t i = 0; i < wellFormed.size();) {
        const auto b = static_cast<unsigned char>(wellFormed[i]);
        char32_t c = b;
        std::size_t length = 1;
        // The lead byte tells the sequence length, and the mask keeps its payload bits. The tests
        // must run from the highest range down, because 0xF0 would also pass the 0xE0 and 0xC0
        // tests.
        if (b >= 0xF0) {
            c = b & 0x07;
            length = 4;
        } else if (b >= 0xE0) {
            c = b & 0x0F;
            length = 3;
        } else if (b >= 0xC0) {
            c = b & 0x1F;
            length = 2;
        }
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(wellFormed[i + k]) & 0x3F);
        }
        i += length;
        if (c >= 0x10000) {
            // Code points above U+FFFF need two units. For U+1F600 the remainder is 0xF600, whose
            // upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // A high surrogate joins with the next unit only if that unit is a low surrogate. The
        // length test comes before the read of the next unit, and the increment inside the sum
        // consumes it: 0xD83D and 0xDE00 give 0x1F600 again.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        // The size of the code point picks one to four bytes, six payload bits in each
        // continuation byte. U+00E9 becomes C3 A9, and U+20AC becomes E2 82 AC.
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (c >> 12)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (c >> 18)));
            text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}

// White space as the runtime's char.IsWhiteSpace knows it.
bool IsWhiteSpace(char16_t c) {
    // These code points all fit in one UTF-16 unit, so testing unit by unit is enough and a
    // surrogate half never counts as white space.
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Callers test for a negative number before or together with the cast to size_t, because -1 would
// turn into a huge unsigned value. Note that the error takes the message first and the parameter
// name second.
void CheckRange(bool inRange, const char* paramName, const char* message) {
    if (!inRange) {
        throw engine::ArgumentError(message, paramName);
    }
}

constexpr const char* kIndexMessage =
    "Index was out of range. Must be non-negative and less than the size of the collection.";
constexpr const char* kLengthMessage = "Index and length must refer to a location within the string.";

// Gives the plain text for the constructors that also take the automatic encryption flag. A type
// other than Encoded or Encrypted means the text is already plain and is copied unchanged.
std::string Decoded(std::string_view text, TypeValue type) {
    switch (type) {
        case TypeValue::Encoded:
            return Security::Сryptographer::Decode(text);
        case TypeValue::Encrypted:
            return Security::Сryptographer::Decrypt(text);
        default:
            return std::string(text);
    }
}

// Case mapping through the C library's Unicode tables, which the C.UTF-8 locale always has.
char16_t MapCase(char16_t c, bool upper) {
    // ASCII is mapped by arithmetic, so plain text needs no locale and gets the same result
    // whatever locale the process uses.
    if (c < 0x80) {
        if (upper && c >= u'a' && c <= u'z') {
            return static_cast<char16_t>(c - u'a' + u'A');
        }
        if (!upper && c >= u'A' && c <= u'Z') {
            return static_cast<char16_t>(c - u'A' + u'a');
        }
        return c;
    }
    // A surrogate half is no character by itself, so characters above U+FFFF keep their case.
    if (c >= 0xD800 && c <= 0xDFFF) {
        return c;
    }
    // Created once, on the first character outside ASCII, and kept for later calls. If the locale
    // can't be created, such characters come back unchanged while ASCII still maps.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (unicode == static_cast<locale_t>(nullptr)) {
        return c;
    }
    const wint_t mapped = upper ? towupper_l(c, unicode) : towlower_l(c, unicode);
    // The result has to fit one unit, so case mapping keeps the length of the text; a mapping
    // beyond U+FFFF is dropped in favour of the original character.
    return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : c;
}

bool IsBasicLatin(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Expects a range the caller has already checked. The search sees just that slice, so a match must
// lie wholly inside it, and startIndex is added back to give a position in the full text. An empty
// value matches at startIndex.
std::int32_t Find(std::u16string_view units, std::u16string_view value, std::int32_t startIndex, std::int32_t count) {
    const auto range = units.substr(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(count));
    const std::size_t at = range.find(value);
    return at == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(at) + startIndex;
}

}  // namespace

// A null pointer is replaced by an empty text first, because a string_view can't be built from
// null.
estring::estring(const char* text, TypeValue type) : estring(std::string_view(text == nullptr ? "" : text), type) {}

estring::estring(std::string_view text, TypeValue type) : ScrambledValue(text, type) {}

// Decodes before calling the base, since this base constructor receives the flag but not the type.
// The overload without the flag passes both text and type on instead.
estring::estring(std::string_view text, bool allowAutoEncrypt, TypeValue type)
    : ScrambledValue(Decoded(text, type), allowAutoEncrypt) {}

estring::estring(std::u16string_view characters, TypeValue type) : estring(ToUtf8(characters), type) {}

estring::estring(std::u16string_view characters, bool allowAutoEncrypt, TypeValue type)
    : estring(ToUtf8(characters), allowAutoEncrypt, type) {}

// Counts UTF-16 units, not bytes or characters: a text holding just U+00E9 has length 1 although
// it takes two bytes, and U+1F600 has length 2.
std::int32_t estring::Length() const {
    return static_cast<std::int32_t>(ToUtf16(Get()).size());
}

// Converts the whole text on each call, so a loop over the indexes costs quadratic time;
// GetEnumerator or ToCharArray converts once. A character above U+FFFF is returned as one of its
// two halves.
echar estring::operator[](std::int32_t index) const {
    const std::u16string units = ToUtf16(Get());
    if (index < 0 || static_cast<std::size_t>(index) >= units.size()) {
        throw engine::IndexOutOfRangeError();
    }
    return echar(units[static_cast<std::size_t>(index)]);
}

estring estring::Concat(std::string_view a, std::string_view b) {
    return Concat({a, b});
}
estring estring::Concat(std::string_view a, std::string_view b, std::string_view c) {
    return Concat({a, b, c});
}
estring estring::Concat(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
    return Concat({a, b, c, d});
}
estring estring::Concat(std::span<const std::string> texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += text;
    }
    return estring(std::string_view(joined));
}
estring estring::Concat(std::initializer_list<std::string_view> texts) {
    std::string joined;
    for (const std::string_view text : texts) {
        joined += text;
    }
    return estring(std::string_view(joined));
}

estring estring::Copy(std::string_view text) {
    return estring(text);
}

estring estring::Format(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string> texts(args.begin(), args.end());
    return Format(format, texts);
}

// Copies literal text and replaces items of the form {index,alignment:format}. Doubled braces give
// one brace, and a single closing brace outside an item is an error. The scan can go byte by byte
// because the braces, digits and separators are ASCII and never occur inside a multi-byte UTF-8
// sequence.
estring estring::Format(std::string_view format, std::span<const std::string> args) {
    constexpr const char* kBadFormat = "Input string was not in a correct format.";
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw engine::FormatError(kBadFormat);
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // The item ends at the first closing brace, so a format part can't contain one, not even
        // doubled.
        const std::size_t end = format.find('}', i);
        if (end == std::string_view::npos) {
            throw engine::FormatError(kBadFormat);
        }
        std::string_view item = format.substr(i + 1, end - i - 1);
        // The format part after the colon is dropped because the arguments are already text. It
        // must go before the comma is looked for, otherwise a comma inside the format would be
        // read as an alignment.
        item = item.substr(0, item.find(':'));
        const std::size_t comma = item.find(',');
        const std::string_view indexText = item.substr(0, comma);
        std::size_t index = 0;
        // Just digits are accepted, so an empty index, a sign or a space is a format error.
        // Without a comma the index text is the whole item, because substr cuts an npos length to
        // what is left.
        if (indexText.empty() ||
            !std::all_of(indexText.begin(), indexText.end(), [](char d) { return d >= '0' && d <= '9'; })) {
            throw engine::FormatError(kBadFormat);
        }
        for (const char d : indexText) {
            index = index * 10 + static_cast<std::size_t>(d - '0');
        }
        if (index >= args.size()) {
            throw engine::FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
                "list.");
        }
        int alignment = 0;
        if (comma != std::string_view::npos) {
            std::string_view width = item.substr(comma + 1);
            const bool left = !width.empty() && width[0] == '-';
            if (left) {
                width.remove_prefix(1);
            }
            if (width.empty() ||
                !std::all_of(width.begin(), width.end(), [](char d) { return d >= '0' && d <= '9'; })) {
                throw engine::FormatError(kBadFormat);
            }
            for (const char d : width) {
                // The cap applied after each digit keeps the next multiplication within int,
                // however many digits the width has; wider requests are padded to 1,000,000.
                alignment = std::min(alignment * 10 + (d - '0'), 1'000'000);
            }
            alignment = left ? -alignment : alignment;
        }
        const std::string& arg = args[index];
        // Padding is measured in UTF-16 units to agree with Length(). With "{0,5}" and "ab" it is
        // 5 - 2 = 3 spaces in front; with "{0,-5}" they follow the text. A longer argument is
        // never cut, as the padding stops at 0.
        const auto length = static_cast<int>(ToUtf16(arg).size());
        const int padding = std::max(0, (alignment < 0 ? -alignment : alignment) - length);
        if (alignment > 0) {
            out.append(static_cast<std::size_t>(padding), ' ');
        }
        out += arg;
        if (alignment < 0) {
            out.append(static_cast<std::size_t>(padding), ' ');
        }
        // Moves to the closing brace, and the loop's own increment then steps past it.
        i = end;
    }
    return estring(std::string_view(out));
}

namespace {
// Built on first use and kept for the rest of the program. Nothing here removes entries, so each
// distinct interned text stays in memory in plain form.
std::unordered_set<std::string>& InternPool() {
    static std::unordered_set<std::string> pool;
    return pool;
}
}  // namespace

estring estring::Intern(std::string_view text) {
    // Emplace gives the existing entry if the text is already pooled, or the new one otherwise.
    // The returned estring is built from that text, so callers share contents and not an object.
    return estring(std::string_view(*InternPool().emplace(text).first));
}

// Looks up without adding; a text that isn't pooled gives a default-constructed estring.
estring estring::IsInterned(std::string_view text) {
    const auto found = InternPool().find(std::string(text));
    return found == InternPool().end() ? estring() : estring(std::string_view(*found));
}

estring estring::Join(std::string_view separator, std::span<const std::string> values) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += values[i];
    }
    return estring(std::string_view(joined));
}

estring estring::Join(std::string_view separator, std::initializer_list<std::string_view> values) {
    const std::vector<std::string> texts(values.begin(), values.end());
    return Join(separator, texts);
}

estring estring::Join(std::string_view separator, std::span<const std::string> values, std::int32_t startIndex,
                      std::int32_t count) {
    // The signs are checked before the sum is formed. Adding as size_t also avoids int overflow:
    // 2,000,000,000 plus 2,000,000,000 doesn't fit in an int but is compared correctly here.
    CheckRange(startIndex >= 0, "startIndex", "StartIndex cannot be less than zero.");
    CheckRange(count >= 0, "count", "Count cannot be less than zero.");
    CheckRange(static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(count) <= values.size(), "startIndex",
               "Index and count must refer to a location within the buffer.");
    return Join(separator, values.subspan(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(count)));
}

// The null test must come first, because building a string_view from null is undefined. Empty text
// counts as white space, since a test over no units holds.
bool estring::IsNullOrWhiteSpace(const char* text) {
    return text == nullptr || IsNullOrWhiteSpace(std::string_view(text));
}

bool estring::IsNullOrWhiteSpace(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    return std::all_of(units.begin(), units.end(), IsWhiteSpace);
}

// Compares bytes with no regard to culture or case. Matching well-formed UTF-8 this way can't
// start in the middle of a character, so no conversion is needed when the answer is just yes or
// no.
bool estring::Contains(std::string_view value) const {
    return Get().find(value) != std::string::npos;
}

bool estring::EndsWith(std::string_view value) const {
    return Get().ends_with(value);
}

bool estring::StartsWith(std::string_view value) const {
    return Get().starts_with(value);
}

std::int32_t estring::IndexOf(char16_t value, std::int32_t startIndex) const {
    // A start past the end makes this count negative, but the overload called checks the start
    // first and so reports startIndex rather than count.
    return IndexOf(value, startIndex, Length() - startIndex);
}

std::int32_t estring::IndexOf(char16_t value, std::int32_t startIndex, std::int32_t count) const {
    return IndexOf(ToUtf8(std::u16string_view(&value, 1)), startIndex, count);
}

std::int32_t estring::IndexOf(std::string_view value, std::int32_t startIndex) const {
    return IndexOf(value, startIndex, Length() - startIndex);
}

std::int32_t estring::IndexOf(std::string_view value, std::int32_t startIndex, std::int32_t count) const {
    const std::u16string units = ToUtf16(Get());
    // A start equal to the length is allowed and leaves an empty range, where a non-empty value
    // gives -1.
    CheckRange(startIndex >= 0 && static_cast<std::size_t>(startIndex) <= units.size(), "startIndex", kIndexMessage);
    CheckRange(count >= 0 && static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(count) <= units.size(),
               "count",
               "Count must be positive and count must refer to a location within the string/array/collection.");
    return Find(units, ToUtf16(value), startIndex, count);
}

std::int32_t estring::IndexOfAny(std::u16string_view anyOf, std::int32_t startIndex) const {
    const std::u16string units = ToUtf16(Get());
    CheckRange(startIndex >= 0 && static_cast<std::size_t>(startIndex) <= units.size(), "startIndex", kIndexMessage);
    const std::size_t at = units.find_first_of(anyOf, static_cast<std::size_t>(startIndex));
    return at == std::u16string::npos ? -1 : static_cast<std::int32_t>(at);
}

// Treats the one character as a set of one, so it shares the start rules of LastIndexOfAny.
std::int32_t estring::LastIndexOf(char16_t value, std::optional<std::int32_t> startIndex) const {
    return LastIndexOfAny(std::u16string_view(&value, 1), startIndex);
}

std::int32_t estring::LastIndexOf(std::string_view value) const {
    const std::u16string units = ToUtf16(Get());
    const std::size_t at = units.rfind(ToUtf16(value));
    return at == std::u16string::npos ? -1 : static_cast<std::int32_t>(at);
}

std::int32_t estring::LastIndexOfAny(std::u16string_view anyOf, std::optional<std::int32_t> startIndex) const {
    const std::u16string units = ToUtf16(Get());
    // Empty text returns before the range check, so no start index is an error there; the default
    // start of size - 1 would otherwise be -1 and fail.
    if (units.empty()) {
        return -1;
    }
    const std::int32_t start = startIndex.value_or(static_cast<std::int32_t>(units.size()) - 1);
    CheckRange(start >= 0 && static_cast<std::size_t>(start) < units.size(), "startIndex", kIndexMessage);
    // Searches backwards from start, and the unit at start itself is included.
    const std::size_t at = units.find_last_of(anyOf, static_cast<std::size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<std::int32_t>(at);
}

bool estring::IsNormalized(NormalizationForm) const {
    // ASCII text is the same in every Unicode normalization form, so the form doesn't matter and
    // the answer is true. Other text raises an error instead of getting a guess.
    if (!IsBasicLatin(Get())) {
        throw engine::NotSupportedError("Unicode normalization is supported for basic Latin text only.");
    }
    return true;
}

std::u16string estring::GetEnumerator() const {
    return ToUtf16(Get());
}

estring estring::Insert(std::int32_t startIndex, std::string_view value) const {
    std::u16string units = ToUtf16(Get());
    // The length itself is a valid position and appends the value.
    CheckRange(startIndex >= 0 && static_cast<std::size_t>(startIndex) <= units.size(), "startIndex", kIndexMessage);
    units.insert(static_cast<std::size_t>(startIndex), ToUtf16(value));
    return estring(std::u16string_view(units));
}

estring estring::Normalize(NormalizationForm form) const {
    // Called for its exception alone: text that passes is already normalized and can be copied as
    // it is.
    IsNormalized(form);
    return estring(std::string_view(Get()));
}

estring estring::PadLeft(std::int32_t totalWidth, char16_t paddingChar) const {
    CheckRange(totalWidth >= 0, "totalWidth", "Non-negative number required.");
    std::u16string units = ToUtf16(Get());
    // Text already at or over the width stays whole, and the test keeps the unsigned subtraction
    // from wrapping. "7" padded with '0' to width 3 becomes "007".
    if (units.size() < static_cast<std::size_t>(totalWidth)) {
        units.insert(0, static_cast<std::size_t>(totalWidth) - units.size(), paddingChar);
    }
    return estring(std::u16string_view(units));
}

estring estring::PadRight(std::int32_t totalWidth, char16_t paddingChar) const {
    CheckRange(totalWidth >= 0, "totalWidth", "Non-negative number required.");
    std::u16string units = ToUtf16(Get());
    if (units.size() < static_cast<std::size_t>(totalWidth)) {
        units.append(static_cast<std::size_t>(totalWidth) - units.size(), paddingChar);
    }
    return estring(std::u16string_view(units));
}

estring estring::Remove(std::int32_t startIndex) const {
    const std::int32_t length = Length();
    // Stricter than the overload with a count: a start equal to the length fails here, so an empty
    // text always throws, while the other accepts it with count 0.
    CheckRange(startIndex >= 0 && startIndex < length, "startIndex", "startIndex must be less than length of string.");
    return Remove(startIndex, length - startIndex);
}

estring estring::Remove(std::int32_t startIndex, std::int32_t count) const {
    std::u16string units = ToUtf16(Get());
    CheckRange(startIndex >= 0, "startIndex", "StartIndex cannot be less than zero.");
    CheckRange(count >= 0, "count", "Count cannot be less than zero.");
    CheckRange(static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(count) <= units.size(), "count",
               kLengthMessage);
    units.erase(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(count));
    return estring(std::u16string_view(units));
}

estring estring::Replace(char16_t oldChar, char16_t newChar) const {
    std::u16string units = ToUtf16(Get());
    std::replace(units.begin(), units.end(), oldChar, newChar);
    return estring(std::u16string_view(units));
}

estring estring::Replace(std::string_view oldValue, std::string_view newValue) const {
    // An empty search text would match at the same place forever, since the position below moves
    // on by its length.
    if (oldValue.empty()) {
        throw engine::ArgumentError("String cannot be of zero length.", "oldValue");
    }
    const std::string held = Get();
    std::string out;
    std::size_t from = 0;
    // Copies the stretch before each match, then the new text, and resumes after the match.
    // Inserted text is not searched again: replacing "aa" by "b" in "aaa" gives "ba".
    for (std::size_t at = held.find(oldValue); at != std::string::npos; at = held.find(oldValue, from)) {
        out.append(held, from, at - from);
        out += newValue;
        from = at + oldValue.size();
    }
    out.append(held, from);
    return estring(std::string_view(out));
}

estring estring::Substring(std::int32_t startIndex) const {
    return Substring(startIndex, Length() - startIndex);
}

estring estring::Substring(std::int32_t startIndex, std::int32_t length) const {
    const std::u16string units = ToUtf16(Get());
    CheckRange(startIndex >= 0 && static_cast<std::size_t>(startIndex) <= units.size(), "startIndex",
               "startIndex cannot be larger than length of string.");
    CheckRange(length >= 0 && static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(length) <= units.size(),
               "length", kLengthMessage);
    // The view points into units, which lives until the new estring is built. If the cut falls
    // inside a surrogate pair, the lone half becomes U+FFFD in ToUtf8.
    return estring(
        std::u16string_view(units).substr(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length)));
}

estring estring::ToLowerInvariant() const {
    std::u16string units = ToUtf16(Get());
    std::transform(units.begin(), units.end(), units.begin(), [](char16_t c) { return MapCase(c, false); });
    return estring(std::u16string_view(units));
}

estring estring::ToUpperInvariant() const {
    std::u16string units = ToUtf16(Get());
    std::transform(units.begin(), units.end(), units.begin(), [](char16_t c) { return MapCase(c, true); });
    return estring(std::u16string_view(units));
}

namespace {
// Shrinks the view from the chosen ends without copying, so the units behind it must outlive the
// result. An empty trimChars means white space; text made up of trimmed characters ends as an
// empty view.
std::u16string_view TrimmedView(std::u16string_view units, std::u16string_view trimChars, bool start, bool end) {
    const auto trimmed = [&trimChars](char16_t c) {
        return trimChars.empty() ? IsWhiteSpace(c) : trimChars.find(c) != std::u16string_view::npos;
    };
    while (start && !units.empty() && trimmed(units.front())) {
        units.remove_prefix(1);
    }
    while (end && !units.empty() && trimmed(units.back())) {
        units.remove_suffix(1);
    }
    return units;
}
}  // namespace

estring estring::Trim(std::u16string_view trimChars) const {
    const std::u16string units = ToUtf16(Get());
    return estring(TrimmedView(units, trimChars, true, true));
}

estring estring::TrimEnd(std::u16string_view trimChars) const {
    const std::u16string units = ToUtf16(Get());
    return estring(TrimmedView(units, trimChars, false, true));
}

estring estring::TrimStart(std::u16string_view trimChars) const {
    const std::u16string units = ToUtf16(Get());
    return estring(TrimmedView(units, trimChars, true, false));
}

std::vector<estring> estring::Split(std::u16string_view separators, std::int32_t count,
                                    StringSplitOptions options) const {
    CheckRange(count >= 0, "count", "Count cannot be less than zero.");
    const std::u16string units = ToUtf16(Get());
    const bool removeEmpty = options == StringSplitOptions::RemoveEmptyEntries;
    std::vector<estring> parts;
    if (count == 0) {
        return parts;
    }
    const auto isSeparator = [&separators](char16_t c) {
        return separators.empty() ? IsWhiteSpace(c) : separators.find(c) != std::u16string_view::npos;
    };
    std::size_t from = 0;
    // Runs one step past the last unit so that the end of the text closes the final part. Empty
    // text therefore gives one empty part, unless empty parts are removed.
    for (std::size_t i = 0; i <= units.size(); ++i) {
        // Once one part is left to fill, separators no longer split and the rest stays together:
        // "a,b,c" with count 2 gives "a" and "b,c". Removed empty parts don't use up the count.
        const bool last = static_cast<std::int32_t>(parts.size()) == count - 1;
        if (i == units.size() || (!last && isSeparator(units[i]))) {
            if (last) {
                i = units.size();
            }
            const std::u16string_view part = std::u16string_view(units).substr(from, i - from);
            if (!(removeEmpty && part.empty())) {
                parts.emplace_back(part);
            }
            from = i + 1;
        }
    }
    return parts;
}

// Splits on whole strings by comparing bytes. With no usable separator the text comes back as a
// single part.
std::vector<estring> estring::Split(std::span<const std::string> separators, StringSplitOptions options) const {
    const std::string held = Get();
    const bool removeEmpty = options == StringSplitOptions::RemoveEmptyEntries;
    std::vector<estring> parts;
    std::size_t from = 0;
    std::size_t i = 0;
    const auto add = [&](std::size_t end) {
        const std::string_view part = std::string_view(held).substr(from, end - from);
        if (!(removeEmpty && part.empty())) {
            parts.emplace_back(part);
        }
    };
    while (i < held.size()) {
        std::size_t matched = 0;
        for (const std::string& separator : separators) {
            // The first separator in list order that matches wins, even if a later one is longer.
            // Empty ones are skipped because they would match everywhere without moving on.
            if (!separator.empty() && std::string_view(held).substr(i).starts_with(separator)) {
                matched = separator.size();
                break;
            }
        }
        if (matched > 0) {
            // The part must be added before from moves, as the lambda reads from by reference for
            // the part's start.
            add(i);
            i += matched;
            from = i;
        } else {
            ++i;
        }
    }
    add(held.size());
    return parts;
}

std::vector<echar> estring::ToCharArray() const {
    const std::u16string units = ToUtf16(Get());
    return std::vector<echar>(units.begin(), units.end());
}

std::vector<echar> estring::ToCharArray(std::int32_t startIndex, std::int32_t length) const {
    const std::u16string units = ToUtf16(Get());
    CheckRange(startIndex >= 0 && static_cast<std::size_t>(startIndex) <= units.size(), "startIndex", kIndexMessage);
    CheckRange(length >= 0 && static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(length) <= units.size(),
               "length", kIndexMessage);
    // The checks above keep both iterators within units; a length of 0 gives an empty vector.
    return std::vector<echar>(units.begin() + startIndex, units.begin() + startIndex + length);
}

}  // namespace TorvaneInt::SmartVariables
