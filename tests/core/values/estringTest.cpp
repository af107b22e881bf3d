/*
 * Checks estring as a text type that takes and returns ordinary strings but counts lengths and
 * positions in UTF-16 code units. Results are mostly converted back to std::string before
 * comparison, which tests the stored form along with the operation. Operations return new values
 * and leave their source alone, and bad positions, arguments or templates throw engine errors.
 */
#include "core/values/estring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/values/Cryptographer.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

// An iterator is no std::string, so the braces choose the iterator-pair constructor, which
// converts each part in turn.
std::vector<std::string> Texts(const std::vector<estring>& parts) {
    return {parts.begin(), parts.end()};
}

TEST(Estring, MissingAndEmptyTexts) {
    const estring missing(static_cast<const char*>(nullptr));
    EXPECT_EQ(std::string(missing), "");
    EXPECT_EQ(missing.Length(), 0);
    EXPECT_EQ(estring(estring::Empty).Length(), 0);
    EXPECT_TRUE(estring::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    // U+3000 is the ideographic space, so the blank test must reach beyond ASCII.
    EXPECT_TRUE(estring::IsNullOrWhiteSpace(" \t\u3000"));
    EXPECT_FALSE(estring::IsNullOrWhiteSpace(" x "));
}

TEST(Estring, CountsUtf16CodeUnits) {
    const estring text = "Жук 😀";  // the face is two code units
    // Three letters and the space take positions 0 to 3 and the face takes 4 and 5, which makes 6
    // the first invalid index.
    EXPECT_EQ(text.Length(), 6);
    EXPECT_EQ(char16_t{text[0]}, u'Ж');
    EXPECT_EQ(char16_t{text[4]}, u'\xFFFD') << "a lone surrogate cannot be held by an echar";
    EXPECT_THROW(text[6], engine::IndexOutOfRangeError);
    EXPECT_THROW(text[-1], engine::IndexOutOfRangeError);
    EXPECT_EQ(std::string(text.Substring(0, 3)), "Жук");
    EXPECT_EQ(text.IndexOf(u'к'), 2);
    EXPECT_EQ(text.IndexOf("😀"), 4);
    EXPECT_EQ(std::string(text.ToUpper()), "ЖУК 😀");
    EXPECT_EQ(std::string(estring("ÀÉÎ").ToLowerInvariant()), "àéî");
    EXPECT_EQ(text.ToCharArray().size(), 6u);
}

TEST(Estring, TextOperationsReturnPlainNewValues) {
    const estring ab = estring("ab", true);
    EXPECT_FALSE(ab.EncryptedValue().empty());
    const estring padded = ab.PadRight(5);
    EXPECT_EQ(std::string(padded), "ab   ");
    EXPECT_TRUE(padded.EncryptedValue().empty()) << "results have automatic encryption off";
    EXPECT_EQ(std::string(ab), "ab");
    EXPECT_EQ(std::string(ab.PadLeft(4, u'*')), "**ab");
    EXPECT_EQ(std::string(estring("  x y ").Trim()), "x y");
    EXPECT_EQ(std::string(estring("--x--").TrimStart(u"-")), "x--");
    // The steps give hello!, then ello!, then eLLo!; inserting at 5, the length of the text,
    // appends.
    EXPECT_EQ(std::string(estring("hello").Insert(5, "!").Remove(0, 1).Replace("l", "L")), "eLLo!");
    EXPECT_EQ(std::string(estring("a.b.c").Replace(u'.', u'/')), "a/b/c");
    EXPECT_EQ(estring("a,b,,c").LastIndexOf(u','), 4);
    EXPECT_TRUE(estring("castle").StartsWith("cas") && estring("castle").EndsWith("tle"));
    // Position 3 is past the end of the two-character text.
    EXPECT_THROW(ab.Substring(3), engine::ArgumentError);
    EXPECT_THROW(ab.Replace("", "x"), engine::ArgumentError);
    EXPECT_THROW(estring("é").Normalize(), engine::NotSupportedError);
}

TEST(Estring, SplitJoinConcatFormat) {
    EXPECT_EQ(Texts(estring("a,b,,c").Split(u",")), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Texts(estring("a,b,,c").Split(u",", StringSplitOptions::RemoveEmptyEntries)),
              (std::vector<std::string>{"a", "b", "c"}));
    // With a limit of 2, splitting stops at the first comma and the rest stays whole, commas
    // included.
    EXPECT_EQ(Texts(estring("a,b,,c").Split(u",", 2)), (std::vector<std::string>{"a", "b,,c"}));
    // Without separators the text splits at white space, and the second blank yields an empty
    // part.
    EXPECT_EQ(Texts(estring("one  two").Split()), (std::vector<std::string>{"one", "", "two"}));
    const std::vector<std::string> separators = {"::"};
    EXPECT_EQ(Texts(estring("a::b").Split(separators, StringSplitOptions::None)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::string(estring::Join(", ", {"x", "y", "z"})), "x, y, z");
    EXPECT_EQ(std::string(estring::Concat("a", "b", "c")), "abc");
    // A positive width aligns right and a negative one left, doubled braces stand for one brace,
    // and N2 leaves a text argument as it is.
    EXPECT_EQ(std::string(estring::Format("{0}|{1,4}|{1,-4}|{{{0:N2}}}", {"7", "ab"})), "7|  ab|ab  |{7}");
    EXPECT_THROW(estring::Format("{1}", {"only one"}), engine::FormatError);
    EXPECT_THROW(estring::Format("{0", {"x"}), engine::FormatError);
    // A text that was not interned looks up as empty, so nothing else in the process may intern
    // this one.
    EXPECT_EQ(std::string(estring::IsInterned("never interned here")), "");
    EXPECT_EQ(std::string(estring::Intern("kept")), "kept");
    EXPECT_EQ(std::string(estring::IsInterned("kept")), "kept");
}

TEST(Estring, ScrambledTextsOfOtherKindsReadBack) {
    // Each of these letters takes two bytes in UTF-8, so the round trip covers bytes above 0x7F.
    const std::string text = "Привет";
    EXPECT_EQ(std::string(estring(Security::Сryptographer::Encrypt(std::string_view(text)), TypeValue::Encrypted)),
              text);
    EXPECT_EQ(std::string(estring(Security::Сryptographer::Encode(std::string_view(text)), true, TypeValue::Encoded)),
              text);
    EXPECT_EQ(std::string(estring(std::u16string_view(u"Жук"))), "Жук");
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
