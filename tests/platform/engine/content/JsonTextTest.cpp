/*
 * Checks what happens to content text that the JSON reader refuses, either for a number too large
 * or for nesting too deep. Texts are passed to ContentDatabase::Load from memory, and the reported
 * line and column are compared exactly. A second test approaches the nesting limit from below,
 * loading the deepest accepted tree and then parsing one a single level of children deeper.
 */
#include "platform/engine/content/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/JsonParse.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentDatabase.h"
#include "tests/platform/engine/content/ContentTestTypes.h"

namespace engine::content_test {
namespace {

// An object with `levels` of children nested inside one another, each the only child of the one before.
std::string NestedChildren(std::size_t levels) {
    // NestedChildren(1) gives {"name": "Level", "children": [{"name": "Leaf"}]}, three levels of
    // JSON.
    std::string text;
    for (std::size_t i = 0; i < levels; ++i)
        text += R"({"name": "Level", "children": [)";
    text += R"({"name": "Leaf"})";
    for (std::size_t i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

// Text the JSON reader itself refuses: the error names the file and the place, and nothing of the file loads.
TEST(ContentJsonText, TextTheReaderRefusesNamesTheFileAndThePlace) {
    RegisterTestTypes(engine::TypeRegistry::Instance());
    const std::string file = "assets/Units/Case.prefab.json: ";
    // The column is that of the character that breaks the rule, counted from 1. For the children,
    // one level takes 31 characters and opens two brackets, so 128 levels fill 3968 columns and
    // reach depth 256; the next bracket, at column 3969, is one too many.
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"a number beyond the range of a double", "{\"name\": \"Case\",\n \"position\": [0, 1e309, 0]}",
         file + "bad JSON at line 2, column 18: the number 1e309 is outside the range of a double"},
        {"a negative one", R"({"name": "Case", "position": [-1E+400, 0, 0]})",
         file + "bad JSON at line 1, column 31: the number -1E+400 is outside the range of a double"},
        {"64k levels inside a field value",
         R"({"name": "Case", "components": [{"type": "Probe", "fields": {"_counts": )" + std::string(65536, '[') +
             std::string(65536, ']') + "}}]}",
         file + "bad JSON at line 1, column 325: nested deeper than 256 levels"},
        {"11k levels of children", NestedChildren(11000),
         file + "bad JSON at line 1, column 3969: nested deeper than 256 levels"},
        {"brackets in texts do not count, the ones after them do",
         R"({"name": "[[[[{{{{", "tag": ")" + std::string(300, '[') + R"(", "layer": )" + std::string(300, '[') +
             std::string(300, ']') + "}",
         file + "bad JSON at line 1, column 597: nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so the zero counts below cannot be affected by an earlier
        // one.
        Engine engine;
        ContentDatabase& content = engine.GetSubsystem<ContentDatabase>();
        EXPECT_EQ(Texts(content.Load({{"Units/Case.prefab.json", c.text}})), std::vector<std::string>{c.error})
            << c.name;
        EXPECT_EQ(content.LoadedCount(), 0u) << c.name;
        EXPECT_TRUE(engine.world().TemplateRoots().empty()) << c.name;
    }
}

TEST(ContentJsonText, NestingUpToTheLimitLoads) {
    RegisterTestTypes(engine::TypeRegistry::Instance());
    // Each level of children is two levels of JSON (its object and its list), the leaf one more.
    const std::size_t deepest = (JSON_MAX_DEPTH - 1) / 2;
    Engine engine;
    ContentDatabase& content = engine.GetSubsystem<ContentDatabase>();
    EXPECT_EQ(Texts(content.Load({{"Units/Deep.prefab.json", NestedChildren(deepest)}})), std::vector<std::string>{});
    ASSERT_EQ(engine.world().TemplateRoots().size(), 1u);

    std::string problem;
    // With a limit of 256, deepest is 127, which makes 127 * 2 + 1 = 255 levels. One more gives
    // 257, since this shape only produces odd depths.
    EXPECT_FALSE(ParseJson(NestedChildren(deepest + 1), problem));
    EXPECT_NE(problem.find("nested deeper than 256 levels"), std::string::npos) << problem;
}

}  // namespace
}  // namespace engine::content_test
