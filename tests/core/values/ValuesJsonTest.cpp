#include "core/values/ValuesJson.h"

#include <gtest/gtest.h>

#include <string>

namespace TorvaneInt::SmartVariables {
namespace {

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
        const nlohmann::ordered_json written =
            c.isFloat ? nlohmann::ordered_json(parsed.get<efloat>()) : nlohmann::ordered_json(parsed.get<eint>());
        EXPECT_EQ(written.dump(), c.json);
    }
}

TEST(ValuesJson, WritesTheConstructingValueAndTheLeftOperandsCopy) {
    EXPECT_EQ(nlohmann::json(eint(5)).dump(), R"({"autoEncrypt":false,"serializeValue":5})");
    EXPECT_EQ(nlohmann::ordered_json(efloat(2.5f, true)).dump(), R"({"autoEncrypt":true,"serializeValue":2.5})");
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
    eint reused(9, true);
    nlohmann::json::parse(R"({"serializeValue":7})").get_to(reused);
    EXPECT_EQ(static_cast<int>(reused), 0);
    EXPECT_EQ(nlohmann::json(reused).dump(), R"({"autoEncrypt":false,"serializeValue":7})");
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
