/*
 * Checks that JsonArray wraps a list in an object under the single key "Items" and reads the same
 * list back. Written text is compared character for character, and read lists are compared by
 * value. The reading side declines in two ways: an empty optional for a valid object without
 * Items, and engine::FormatError for text or elements that don't fit.
 */
#include "core/util/JsonArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Errors.h"

namespace TorvaneInt::Extensions {
namespace {

struct Score {
    std::string name;
    std::int32_t points = 0;
};
KARVOLD_JSON_RECORD(Score, name, points)

TEST(JsonArrayTest, RoundTrips) {
    const std::vector<std::int32_t> numbers{1, 2};
    EXPECT_EQ(JsonArray::ToJson(numbers), R"({"Items":[1,2]})");
    EXPECT_EQ(JsonArray::FromJson<std::int32_t>(R"({"Items":[1,2]})"), numbers);

    const std::vector<Score> scores{{"Ann", 3}, {"Бор", -1}};
    const std::string text = JsonArray::ToJson(scores);
    EXPECT_EQ(text, R"({"Items":[{"name":"Ann","points":3},{"name":"Бор","points":-1}]})");
    const auto back = JsonArray::FromJson<Score>(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].name, "Бор");
    EXPECT_EQ((*back)[1].points, -1);

    // std::vector<bool> hands out proxy objects instead of bool references, so nesting it
    // exercises element code that other vectors don't. The empty inner list must survive the trip
    // too.
    const std::vector<std::vector<bool>> nested{{true}, {}};
    EXPECT_EQ(JsonArray::FromJson<std::vector<bool>>(JsonArray::ToJson(nested)), nested);
    EXPECT_EQ(JsonArray::ToJson(std::vector<std::int32_t>{}), R"({"Items":[]})");
}

TEST(JsonArrayTest, PrettyPrintIsLaidOutAndReadsTheSame) {
    const std::vector<std::string> words{"a", "b"};
    const std::string pretty = JsonArray::ToJson(words, true);
    EXPECT_EQ(pretty, "{\n    \"Items\": [\n        \"a\",\n        \"b\"\n    ]\n}");
    EXPECT_EQ(JsonArray::FromJson<std::string>(pretty), words);
}

TEST(JsonArrayTest, TextWithoutItemsGivesNoArray) {
    EXPECT_FALSE(JsonArray::FromJson<std::int32_t>(R"({"Things":[1]})").has_value());
}

TEST(JsonArrayTest, BadTextIsAFormatErrorNamingTheElement) {
    // Each message is only a fragment to be found in what(), so the wording around it may change.
    // The path counts from zero: in [1,"two"] element 0 reads and element 1 fails, hence Items.1.
    // 3000000000 is a whole number but lies above 2147483647.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"Items":[1,)", "bad JSON"},
        {R"([1,2])", "expected an object"},
        {R"({"Items":5})", "Items: expected a list"},
        {R"({"Items":[1,"two"]})", "Items.1: expected an integer from -2147483648 to 2147483647"},
        {R"({"Items":[1,3000000000]})", "Items.1: expected an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            JsonArray::FromJson<std::int32_t>(c.text);
            ADD_FAILURE() << "no error";
        } catch (const engine::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace TorvaneInt::Extensions
