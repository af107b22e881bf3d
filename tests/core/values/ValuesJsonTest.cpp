/*
 * Checks how eint and efloat pass through nlohmann JSON: text read into a value and written again,
 * values built in code and then written, and text that must be refused. A scrambled value carries
 * its number twice, as the held value and as the copy that JSON knows as serializeValue.
 * OnBeforeSerialize brings the copy up to date from the held value, so a test that changes a value
 * or expects a definite copy calls it before writing.
 */
#include "core/values/ValuesJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace TorvaneInt::SmartVariables {
namespace {

// Comparing whole dumps also pins the field order, because ordered_json writes keys as they were
// inserted. The float samples 1.5 and -0.25 are exact in binary, so their text comes back digit
// for digit.
TEST(ValuesJson, RoundTripKeepsExactlyTheTwoSerialisedFields) {
    const struct {
        const char* json;
        bool isFloat;
    } cases[] = {
        {R"({"autoEncrypt":false,"serializeValue":5})", false},
        {R"({"autoEncrypt":true,"serializeValue":-2147483648})", false},
        {R"({"autoEncrypt":false,"serializeValue":1.5})", true},
        {R"({"autoEncrypt":true,"serializeValue":-0.25})", true},
    };
    for (const auto& c : cases) {
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(c.json);
        // Both branches are wrapped in ordered_json because the conditional operator needs one
        // common type for efloat and eint.
        const nlohmann::ordered_json written =
            c.isFloat ? nlohmann::ordered_json(parsed.get<efloat>()) : nlohmann::ordered_json(parsed.get<eint>());
        EXPECT_EQ(written.dump(), c.json);
    }
}

TEST(ValuesJson, WritesTheConstructingValueAndTheLeftOperandsCopy) {
    EXPECT_EQ(nlohmann::json(eint(5)).dump(), R"({"autoEncrypt":false,"serializeValue":5})");
    EXPECT_EQ(nlohmann::ordered_json(efloat(2.5f, true)).dump(), R"({"autoEncrypt":true,"serializeValue":2.5})");
    // The sum holds 5, but its copy is still the 3 of the left operand until OnBeforeSerialize
    // refreshes it.
    eint sum = eint(3) + 2;
    EXPECT_EQ(nlohmann::json(sum)["serializeValue"], 3) << "operators carry the left operand's copy over";
    sum.OnBeforeSerialize();
    EXPECT_EQ(nlohmann::json(sum)["serializeValue"], 5);
}

// Only the two fields come back, as from the engine's deserialisation: the value itself is not restored.
TEST(ValuesJson, ReadingLeavesTheValueZeroInitialised) {
    const eint read = nlohmann::json::parse(R"({"autoEncrypt":true,"serializeValue":5})").get<eint>();
    EXPECT_EQ(static_cast<int>(read), 0);
    EXPECT_TRUE(read.EncryptedValue().empty());
    // The 9 and the true set here must both disappear: a missing autoEncrypt reads as false, and
    // the held value drops to zero instead of keeping 9.
    eint reused(9, true);
    nlohmann::json::parse(R"({"serializeValue":7})").get_to(reused);
    EXPECT_EQ(static_cast<int>(reused), 0);
    EXPECT_EQ(nlohmann::json(reused).dump(), R"({"autoEncrypt":false,"serializeValue":7})");
}

// A field of the wrong type or out of the value's range is our own error, and the value keeps what it had.
TEST(ValuesJson, ReadingAFieldThatDoesNotFitIsAFormatErrorAndChangesNothing) {
    // The integer rows sit just outside the range, such as 2147483648 against a maximum of
    // 2147483647. 1e10 is refused because the parser makes it a floating-point number, and 1e300
    // fits a double but not a float.
    const struct {
        const char* json;
        bool isFloat;
        const char* message;
    } cases[] = {
        {R"({"serializeValue":"5"})", false, "serializeValue: expected an integer from -2147483648 to 2147483647"},
        {R"({"serializeValue":1.5})", false, "serializeValue: expected an integer"},
        {R"({"serializeValue":1e10})", false, "serializeValue: expected an integer"},
        {R"({"serializeValue":2147483648})", false, "serializeValue: expected an integer"},
        {R"({"serializeValue":-2147483649})", false, "serializeValue: expected an integer"},
        {R"({"serializeValue":18446744073709551615})", false, "serializeValue: expected an integer"},
        {R"({"autoEncrypt":1})", false, "autoEncrypt: expected true or false"},
        {R"([5])", false, "expected {\"autoEncrypt\": ..., \"serializeValue\": ...}"},
        {R"({"serializeValue":1e300})", true, "serializeValue: expected a finite number within the range of float"},
        {R"({"serializeValue":null})", true, "serializeValue: expected a finite number"},
        {R"({"serializeValue":"2.5"})", true, "serializeValue: expected a finite number"},
        {R"({"autoEncrypt":"yes","serializeValue":2.5})", true, "autoEncrypt: expected true or false"},
    };
    for (const auto& c : cases) {
        const nlohmann::json parsed = nlohmann::json::parse(c.json);
        // Some rows give just the beginning of the message, which is why it is matched with
        // StartsWith.
        const std::string message = std::string("a scrambled value: ") + c.message;
        if (c.isFloat) {
            efloat kept(2.0f, true);
            kept.OnBeforeSerialize();
            EXPECT_THAT([&] { parsed.get_to(kept); },
                        ::testing::ThrowsMessage<engine::FormatError>(::testing::StartsWith(message)))
                << c.json;
            EXPECT_EQ(nlohmann::json(kept).dump(), R"({"autoEncrypt":true,"serializeValue":2.0})") << c.json;
        } else {
            eint kept(9, true);
            kept.OnBeforeSerialize();
            EXPECT_THAT([&] { parsed.get_to(kept); },
                        ::testing::ThrowsMessage<engine::FormatError>(::testing::StartsWith(message)))
                << c.json;
            EXPECT_EQ(nlohmann::json(kept).dump(), R"({"autoEncrypt":true,"serializeValue":9})") << c.json;
            // The dump shows the copy and the flag, so the held value needs a check of its own.
            EXPECT_EQ(static_cast<int>(kept), 9) << c.json;
        }
    }
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
