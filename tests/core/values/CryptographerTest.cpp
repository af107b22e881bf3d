/*
 * Checks that values are turned into text, scrambled byte by byte with a repeating key and written
 * as Base64, and that reading undoes this. Encrypt and Decrypt use a fixed key, so their texts can
 * be compared with stored ones; Encode and Decode use a key of the current run unless one is
 * passed. Typed reads convert the unscrambled text to a number, and the last test compares them
 * with doing the two steps separately. Errors are part of the contract: malformed text, overflow
 * and an empty key each have their own exception type.
 */
#include "core/values/Cryptographer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Errors.h"
#include "tests/core/values/KeysRestored.h"

namespace TorvaneInt::Security {
namespace {

using Key = Сryptographer::Key;

class CryptographerTest : public testing::KeysRestored {
protected:
    const Key zeroKey_ = Key(8, 0);  // scrambles nothing, so the plain Base64 shows
};

TEST_F(CryptographerTest, KeysHaveTheirSizesAndTheRunKeyIsAVersion4Guid) {
    EXPECT_EQ(Сryptographer::EncryptKey().size(), 19u);
    const Key& runKey = Сryptographer::EncodeKey();
    ASSERT_EQ(runKey.size(), 16u);
    EXPECT_EQ(runKey[7] >> 4, 4) << "version nibble, high half of Data3's little-endian high byte";
    // Only the top two bits are fixed, so any value from 0x80 to 0xBF passes.
    EXPECT_EQ(runKey[8] & 0xC0, 0x80) << "variant bits at the top of Data4";
}

TEST_F(CryptographerTest, FixedKeyTextsReadTheSameInEveryRunAndBuild) {
    // Made once with the fixed key; if this fails, texts made by earlier builds no longer read back.
    EXPECT_EQ(Сryptographer::Encrypt(42), "CJU=");
    EXPECT_EQ(Сryptographer::Decrypt<int>("CJU="), 42);
    EXPECT_EQ(Сryptographer::Decrypt("CJU="), "42");
}

TEST_F(CryptographerTest, StandardBase64WithPaddingOfTheUtf8Bytes) {
    const struct {
        std::string text;
        std::string base64;
    } cases[] = {
        {"M", "TQ=="},   {"Ma", "TWE="},  {"Man", "TWFu"}, {"Many", "TWFueQ=="},
        {"~~~", "fn5+"}, {"???", "Pz8/"}, {"é", "w6k="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Сryptographer::Encode(c.text, zeroKey_), c.base64) << c.text;
        EXPECT_EQ(Сryptographer::Decode(c.base64, zeroKey_), c.text) << c.base64;
        // Base64 writes four characters for each started group of three bytes: "Many" has 4 bytes,
        // and (4 + 2) / 3 * 4 is 8. The size counts UTF-8 bytes, so "é" counts as 2.
        EXPECT_EQ(c.base64.size(), (c.text.size() + 2) / 3 * 4);
    }
}

TEST_F(CryptographerTest, KeyBytesRepeatAndScramblingTwiceGivesTheBytesBack) {
    const Key key = {0x01, 0x02};
    // 'a'^1, 'b'^2, 'c'^1 = "``b"
    EXPECT_EQ(Сryptographer::Encode("abc", key), "YGBi");
    EXPECT_EQ(Сryptographer::Decode("YGBi", key), "abc");
    // The text takes 34 bytes in UTF-8 against a key of 19, so the key has to start over within
    // it.
    EXPECT_EQ(Сryptographer::Decrypt(Сryptographer::Encrypt("héllo wörld, longer than the key")),
              "héllo wörld, longer than the key");
}

TEST_F(CryptographerTest, TypedDecodeConvertsTheText) {
    // Written as a subtraction because 2147483648 doesn't fit in an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(Сryptographer::Decode<int>(Сryptographer::Encode(-2147483647 - 1)), -2147483647 - 1);
    EXPECT_EQ(Сryptographer::Decode<float>(Сryptographer::Encode(1.5f)), 1.5f);
    EXPECT_EQ(Сryptographer::Decode<std::string>(Сryptographer::Encode(7)), "7");
    EXPECT_THROW(Сryptographer::Decode<int>(Сryptographer::Encode("seven")), engine::FormatError);
    // One above the largest int: the digits are well formed, so the error is an overflow and not a
    // format error.
    EXPECT_THROW(Сryptographer::Decode<int>(Сryptographer::Encode("2147483648")), engine::OverflowError);
}

TEST_F(CryptographerTest, MissingAndEmptyTextsGiveEmptyOrZero) {
    EXPECT_EQ(Сryptographer::Encode(nullptr), "");
    EXPECT_EQ(Сryptographer::Encrypt(nullptr), "");
    EXPECT_EQ(Сryptographer::Decode(""), "");
    // Empty text gives zero here, although other text that isn't a number throws.
    EXPECT_EQ(Сryptographer::Decode<int>(""), 0);
    EXPECT_EQ(Сryptographer::Decrypt<float>(""), 0.0f);
    EXPECT_EQ(Сryptographer::Decode<std::string>(""), "");
}

TEST_F(CryptographerTest, InvalidBase64FailsWithFormatError) {
    // In order: a length that isn't a multiple of four, a character outside the alphabet, too much
    // padding, padding at the front, data after padding, and a letter following a padding sign.
    // Both reads are tried, because the typed one may take a different path through the text.
    for (const char* text : {"TWF", "TWF!", "T===", "=TWF", "TQ==TQ==", "TW=u"}) {
        EXPECT_THROW(Сryptographer::Decode(text), engine::FormatError) << text;
        EXPECT_THROW(Сryptographer::Decode<int>(text), engine::FormatError) << text;
    }
    EXPECT_EQ(Сryptographer::Decode("TW Fu\r\n", zeroKey_), "Man") << "white space is skipped";
}

TEST_F(CryptographerTest, EmptyKeyFailsOnTheFirstByte) {
    const Key empty;
    EXPECT_THROW(Сryptographer::Encode("5", empty), engine::IndexOutOfRangeError);
    EXPECT_THROW(Сryptographer::Decode("NQ==", empty), engine::IndexOutOfRangeError);
    EXPECT_EQ(Сryptographer::Encode("", empty), "") << "no byte, no failure";
    // EncodeKey returns a reference, so this replaces the key used by the calls that pass none.
    Сryptographer::EncodeKey() = empty;
    EXPECT_THROW(Сryptographer::Encode(5), engine::IndexOutOfRangeError);
}

// The number of replacement characters matters. E2 82 is a valid beginning of a longer sequence
// and is replaced as one unit, while in ED A0 80 the second byte may not follow the first, so each
// of the three bytes is replaced by itself.
TEST_F(CryptographerTest, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
    EXPECT_EQ(Сryptographer::Decode("/w==", zeroKey_), "\xEF\xBF\xBD");                          // FF
    EXPECT_EQ(Сryptographer::Decode("QeKC", zeroKey_), "A\xEF\xBF\xBD");                         // 'A' E2 82, cut short
    EXPECT_EQ(Сryptographer::Decode("7aCA", zeroKey_), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // ED A0 80 surrogate
}

TEST_F(CryptographerTest, TextOfAnotherRunKeyFailsToRead) {
    Сryptographer::EncodeKey() = {0x00};
    const std::string text = Сryptographer::Encode(5);  // "5" as it is
    Сryptographer::EncodeKey() = {0x40};                // '5' ^ 0x40 = 'u'
    // The Base64 is well formed and decodes; it is the resulting "u" that can't be read as an int.
    EXPECT_THROW(Сryptographer::Decode<int>(text), engine::FormatError);
}

// The typed reads take a shorter way for the short ASCII texts of numbers; whatever the text and the key, they must
// give what converting the unscrambled text gives, value or error.
TEST_F(CryptographerTest, TypedReadsGiveWhatTheUnscrambledTextGives) {
    // Turns a result or an error into a string, so both can be compared in one check. It also lets
    // two NaN results match, which == on floats would not. Other exception types pass through and
    // fail the test.
    const auto outcome = [](auto read) -> std::string {
        try {
            return std::to_string(read());
        } catch (const engine::FormatError&) {
            return "FormatError";
        } catch (const engine::OverflowError&) {
            return "OverflowError";
        } catch (const engine::IndexOutOfRangeError&) {
            return "IndexOutOfRangeError";
        }
    };
    // The keys cover no bytes, one byte, one that repeats quickly, and the two real ones. 0x80
    // flips the top bit, so ASCII digits scrambled with it become bytes outside ASCII.
    const Key keys[] = {Key{},
                        zeroKey_,
                        Key{0x40},
                        Key{0x01, 0x02, 0x03},
                        Сryptographer::EncodeKey(),
                        Сryptographer::EncryptKey(),
                        Key(20, 0x80)};
    std::vector<std::string> texts = {
        "NQ==", "LTU=",     "TW Fu", "TWF",  "TWF!",
        "=TWF", "TQ==TQ==", "w6k=",  "/w==", "MTIzNDU2Nzg5MDEyMzQ1Njc4OTAxMjM0NTY3ODkwMTIzNDU2Nzg5MDEyMzQ1Njc4OTA="};
    // The values sit near the limits of a number reader: 2147483648 is one too many for int,
    // 0.3333333 is a number only for float, and the colon in 1234:678 is the character right after
    // '9' in ASCII, which a loose digit check would accept.
    for (const char* plain : {"0", "-2147483648", "2147483648", "0.3333333", "-1.5E-05", "NaN", " 7", "é", "12345678",
                              "-1234567", "1234:678", "123456789", "-12345678901"}) {
        for (const Key& key : keys) {
            // An empty key can't scramble a text that has bytes; it throws. It is still used for
            // reading below.
            if (!key.empty()) {
                texts.push_back(Сryptographer::Encode(plain, key));
            }
        }
    }
    for (const Key& key : keys) {
        // Each text is read with every key, not just the one that made it. The 10 fixed texts and
        // 13 * 6 encoded ones make 88, times 7 keys.
        for (const std::string& text : texts) {
            const auto viaText = [&](auto parse) {
                // Returns a callable instead of a value, so that Decode runs inside outcome and
                // its exceptions are caught there. parse is copied because it is a parameter that
                // is gone once viaText returns.
                return [&, parse] { return parse(Сryptographer::Decode(text, key)); };
            };
            EXPECT_EQ(outcome([&] { return Сryptographer::Decode<int>(text, key); }),
                      outcome(viaText([](const std::string& s) { return SmartVariables::TextForm<int>::Read(s); })))
                << text << " key size " << key.size();
            EXPECT_EQ(outcome([&] { return Сryptographer::Decode<float>(text, key); }),
                      outcome(viaText([](const std::string& s) { return SmartVariables::TextForm<float>::Read(s); })))
                << text << " key size " << key.size();
        }
    }
}

}  // namespace
}  // namespace TorvaneInt::Security
