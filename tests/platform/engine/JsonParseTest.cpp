/*
 * Checks the JSON parser's wrapper, which returns a value or a problem text with line and column,
 * and its form that throws. A table of texts goes through both the sorted and the ordered JSON
 * type, which must agree on success and on wording. The other tests look at the parsed values and
 * at the source name put before a thrown message.
 */
#include "platform/engine/JsonParse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Errors.h"

namespace engine {
namespace {

// Writes all openings, then all closings, with nothing between: a depth of 2 gives [[]]. With the
// object opening the innermost value is missing, so such a text is not valid JSON, and the depth
// must be reported before that.
std::string Nested(std::size_t depth, std::string_view open = "[", std::string_view close = "]") {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    for (std::size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonParse, EveryProblemComesBackAsTextWithItsPlace) {
    // Columns count from 1 and point at the opening that goes too deep. For objects of five
    // characters that is 256 * 5 + 1 = 1281. In the quoted case 13 characters come first and the
    // outer array takes one level, so the 256th bracket after them is too deep, at 13 + 256 = 269.
    const struct {
        const char* name;
        std::string text;
        const char* problem;  // empty: the text parses
    } cases[] = {
        {"the deepest allowed", Nested(JSON_MAX_DEPTH), ""},
        {"one level more", Nested(JSON_MAX_DEPTH + 1), "bad JSON at line 1, column 257: nested deeper than 256 levels"},
        {"objects count as arrays do", std::string("\n").append(Nested(JSON_MAX_DEPTH + 1, R"({"a":)", "}")),
         "bad JSON at line 2, column 1281: nested deeper than 256 levels"},
        {"an escaped quote does not end a text", R"(["\"[[[[[[", )" + Nested(JSON_MAX_DEPTH - 1) + "]", ""},
        {"nor do the brackets after it count", R"(["\"[[[[[[", )" + Nested(JSON_MAX_DEPTH) + "]",
         "bad JSON at line 1, column 269: nested deeper than 256 levels"},
        {"a number beyond the range of a double", "[1, 2,\n  1.5e309]",
         "bad JSON at line 2, column 3: the number 1.5e309 is outside the range of a double"},
        {"the smallest numbers become zero", "[1e-400, -4.9e-325]", ""},
        {"integers beyond 64 bits become doubles", "[18446744073709551616, -9223372036854775809]", ""},
        {"bad syntax", "{\"a\": [1,]}", "bad JSON at line 1, column 10: syntax error while parsing value"},
        {"not UTF-8", "[\"\xc3(\"]", "bad JSON at line 1, column 4: syntax error while parsing value - invalid string"},
        {"nothing", "", "bad JSON at line 1, column 1: syntax error"},
    };
    for (const auto& c : cases) {
        std::string problem;
        const bool parsed = ParseJsonText<nlohmann::json>(c.text, problem).has_value();
        std::string orderedProblem;
        const bool orderedParsed = ParseJsonText<nlohmann::ordered_json>(c.text, orderedProblem).has_value();
        EXPECT_EQ(parsed, *c.problem == '\0') << c.name << ": " << problem;
        // Matching the start leaves the library free to add detail after a syntax error. An empty
        // expectation matches any text, so those rows rest on the check of parsed above.
        EXPECT_THAT(problem, ::testing::StartsWith(c.problem)) << c.name;
        EXPECT_EQ(orderedParsed, parsed) << c.name;
        EXPECT_EQ(orderedProblem, problem) << c.name;
    }
}

TEST(JsonParse, TheValueIsTheLibrarysOwn) {
    std::string problem;
    const auto value =
        ParseJsonText<nlohmann::ordered_json>(R"({"b": [1, -2, 3.5, true, null, "x"], "a": {}, "b": 7})", problem);
    ASSERT_TRUE(value) << problem;
    // The repeated key keeps its first place, ahead of a, but holds the later value 7.
    EXPECT_EQ(value->dump(), R"({"b":7,"a":{}})") << "key order kept, a repeated key takes the last value";
    EXPECT_EQ(ParseJsonText<nlohmann::json>(R"([1, -2, 3.5, true, null, "x", {"k": [[]]}])", problem)->dump(),
              R"([1,-2,3.5,true,null,"x",{"k":[[]]}])");
}

TEST(JsonParse, TheThrowingFormNamesTheSource) {
    // The matcher calls what it is given and inspects the exception, so the parse is wrapped in a
    // lambda.
    EXPECT_THAT([] { ParseJsonTextOrThrow<nlohmann::json>("[1e999]", "Units/Knight.controller.json"); },
                ::testing::ThrowsMessage<FormatError>(::testing::StrEq(
                    "Units/Knight.controller.json: bad JSON at line 1, column 2: the number 1e999 is outside the "
                    "range of a double")));
    EXPECT_EQ(ParseJsonTextOrThrow<nlohmann::json>("[1]", "a.json"), nlohmann::json::array({1}));
}

}  // namespace
}  // namespace engine
