/*
 * Checks how one JSON value is turned into one C++ field, without an engine or any files. Read
 * parses a JSON text, hands it to ReadFieldValue along with the field type deduced from F, and
 * flattens the outcome to a string in which empty means success. Problem is the same call for
 * tests that care about the message alone. One test walks a table of refused values, the other
 * checks accepted values at the limits and the place reported inside nested lists.
 */
#include "platform/engine/content/FieldReader.h"

#include "platform/engine/TypeRegistry.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/engine/content/ContentTestTypes.h"

namespace engine::content_test {
namespace {

// No reference resolves: the values under test here never reach it, and a test that does reach it fails.
class NoReferences : public ReferenceResolver {
public:
    // Leaves a problem text as well as returning null, so that an unplanned lookup shows up in the
    // compared message with the path that was asked for.
    Object* Resolve(const Reference& reference, const ContentError&, std::string& problem) override {
        problem = "unexpected lookup of " + reference.path;
        return nullptr;
    }
    const TypeRegistry& types() const override { return TypeRegistry::Instance(); }
};

// Reads `json` into a fresh field of type F; the problem's text, "" when the value was taken.
template <class F>
std::string Read(const std::string& json, F* out) {
    // Value-initialized, so numbers start at zero and a reader that wrote nothing would not leave
    // a random value to compare.
    F value{};
    NoReferences none;
    // Json::parse throws on malformed text, so a case must be valid JSON of the wrong kind, not
    // broken JSON.
    const auto problem = ReadFieldValue(FieldTypeOf<F>(), Json::parse(json), &value, {}, none);
    // Copied out even when there was a problem; callers look at the returned text before they
    // trust the value.
    if (out)
        *out = value;
    // A problem inside a list carries its place, so where "[1]" and message "expected an integer"
    // become "[1]: expected an integer"; a problem with the value as a whole has no prefix.
    return problem ? problem->where + (problem->where.empty() ? "" : ": ") + problem->message : "";
}

// Drops the out parameter, so that Problem<bool> and Problem<Curve> have one signature and fit the
// same column of the table.
template <class F>
std::string Problem(const std::string& json) {
    return Read<F>(json, nullptr);
}

struct RejectCase {
    const char* name;
    std::function<std::string(const std::string&)> read;
    const char* json;
    const char* problem;
};

TEST(FieldReader, RejectsValuesOfTheWrongKind) {
    // The kind of the JSON number counts, not its value: 3.0 is refused for an integer although it
    // is whole. Limits are tried one step outside, as with 2147483648 for int32, and 1e39 fits a
    // double but not a float, whose maximum is about 3.4e38. The message prints the parsed value
    // again, which is why 1e39 comes back as 1e+39.
    const RejectCase cases[] = {
        {"bool from text", Problem<bool>, R"("yes")", R"(expected true or false, got "yes")"},
        {"int from text", Problem<std::int32_t>, R"("ten")", R"(expected an integer, got "ten")"},
        {"int from fraction", Problem<std::int32_t>, "2.5", "expected an integer, got 2.5"},
        {"int from whole float", Problem<std::int32_t>, "3.0", "expected an integer, got 3.0"},
        {"int above int32", Problem<std::int32_t>, "2147483648",
         "expected an integer from -2147483648 to 2147483647, got 2147483648"},
        {"int below int32", Problem<std::int32_t>, "-2147483649",
         "expected an integer from -2147483648 to 2147483647, got -2147483649"},
        {"float from bool", Problem<float>, "true", "expected a number, got true"},
        {"float beyond float", Problem<float>, "1e39", "expected a number within the range of float, got 1e+39"},
        {"double from null", Problem<double>, "null", "expected a number, got null"},
        {"text from number", Problem<std::string>, "5", "expected a text, got 5"},
        {"enum by unknown name", Problem<Stance>, R"("Sleep")", R"(expected one of Idle, Guard, Charge, got "Sleep")"},
        {"enum by number", Problem<Stance>, "1", "expected one of Idle, Guard, Charge, got 1"},
        {"vector2 too short", Problem<Vector2>, "[1]", "expected [x, y], got [1]"},
        {"vector3 with text", Problem<Vector3>, R"([1,"a",3])", R"(expected [x, y, z], got [1,"a",3])"},
        {"colour of three", Problem<Color>, "[1,0,0]", R"(expected [r, g, b, a] or "#RRGGBB[AA]", got [1,0,0])"},
        {"colour bad hex", Problem<Color>, R"("#GG0000")", R"(expected [r, g, b, a] or "#RRGGBB[AA]", got "#GG0000")"},
        {"colour short hex", Problem<Color>, R"("#FFF")", R"(expected [r, g, b, a] or "#RRGGBB[AA]", got "#FFF")"},
        {"curve from number", Problem<Curve>, "5",
         "expected a list of keys [time, value] or [time, value, inTangent, outTangent], got 5"},
        {"curve key of three", Problem<Curve>, "[[0,0],[1,2,3]]",
         "[1]: expected [time, value] or [time, value, inTangent, outTangent], got [1,2,3]"},
        {"curve keys at one time", Problem<Curve>, "[[0,0],[0,1]]", "[1]: a second key at time 0"},
        {"list from number", Problem<std::vector<std::int32_t>>, "5", "expected a list, got 5"},
        {"list element", Problem<std::vector<std::int32_t>>, R"([1,"x"])", R"([1]: expected an integer, got "x")"},
        {"object ref by name", Problem<Ref<SceneObject>>, R"("Knight")",
         R"(expected {"ref": path}, {"template": path} or null, got "Knight")"},
        {"object ref to asset", Problem<Ref<SceneObject>>, R"({"asset":"Events/X"})",
         R"(expected {"ref": path}, {"template": path} or null, got {"asset":"Events/X"})"},
        {"asset ref by ref", Problem<Channel*>, R"({"ref":"X"})",
         R"(expected {"asset": path} or null, got {"ref":"X"})"},
        {"reference of two keys", Problem<Ref<Marker>>, R"({"ref":"A","template":"B"})",
         R"(expected {"ref": path}, {"template": path} or null, got {"ref":"A","template":"B"})"},
    };
    for (const RejectCase& c : cases)
        EXPECT_EQ(c.read(c.json), c.problem) << c.name;
}

TEST(FieldReader, TakesTheEdgesOfEachKind) {
    std::int32_t i = 0;
    EXPECT_EQ(Read<std::int32_t>("2147483647", &i), "");
    EXPECT_EQ(i, 2147483647);
    EXPECT_EQ(Read<std::int32_t>("-2147483648", &i), "");
    // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
    // spelled as a negated int literal.
    EXPECT_EQ(i, -2147483647 - 1);
    float f = 0;
    EXPECT_EQ(Read<float>("3", &f), "");  // an integer is a number too
    EXPECT_EQ(f, 3.0f);
    Color c;
    EXPECT_EQ(Read<Color>(R"("#00FF00")", &c), "");
    // Each pair of hex digits maps 00 to 0 and FF to 1; with the alpha pair left out, alpha is 1.
    EXPECT_EQ(c, (Color{0, 1, 0, 1}));
    Stance s = Stance::Idle;
    EXPECT_EQ(Read<Stance>(R"("Guard")", &s), "");
    EXPECT_EQ(s, Stance::Guard);
    Curve curve;
    EXPECT_EQ(Read<Curve>("[[1,0,-2,-2],[0,0],[0.5,0.2]]", &curve), "");  // kept in time order
    // The keys were given at times 1, 0 and 0.5. Those written as [time, value] get tangents of 0,
    // while the key at time 1 keeps its own -2 and -2.
    EXPECT_EQ(curve.Keys(), (std::vector<CurveKey>{{0, 0, 0, 0}, {0.5f, 0.2f, 0, 0}, {1, 0, -2, -2}}));
    std::vector<std::vector<std::int32_t>> nested;
    EXPECT_EQ(Read<std::vector<std::vector<std::int32_t>>>("[[1],[2,3]]", &nested), "");
    EXPECT_EQ(nested, (std::vector<std::vector<std::int32_t>>{{1}, {2, 3}}));
    // Places add up from the outside in: second list, second element, hence [1][1].
    EXPECT_EQ(Problem<std::vector<std::vector<std::int32_t>>>(R"([[1],[2,"x"]])"),
              R"([1][1]: expected an integer, got "x")");
}

}  // namespace
}  // namespace engine::content_test
