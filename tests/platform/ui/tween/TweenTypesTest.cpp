/*
 * Checks the tween types as content sees them: found and created by name in the type registry,
 * configured through named fields and enum values, and cloned with their settings. The lookups
 * rely on the base fixture's SetUp, which registers the types before each test body. No test here
 * runs a frame, so the values are read back as they were set or defaulted.
 */
#include "platform/ui/tween/TweenTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/tween/PositionTweener.h"
#include "tests/platform/ui/tween/TweenTestSupport.h"

namespace toolkit::testing {
namespace {

class TweenTypesTest : public TweenTest {};

TEST_F(TweenTypesTest, EveryTweenerIsAContentComponentWithTheTimingFieldsAndItsEnds) {
    const std::vector<std::string> expected{"_duration", "_method", "curve", "_from", "_to"};
    for (const char* name : {"PositionTweener", "RotationTweener", "ScaleTweener", "AlphaTweener", "ColorTweener"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->isComponent);
        ASSERT_TRUE(type->create);
        // The created object lives only until the end of this statement, so the cast result is
        // compared here and not kept.
        EXPECT_NE(dynamic_cast<Tweener*>(type->create().get()), nullptr);
        std::vector<std::string> fields;
        for (const engine::FieldInfo* field : type->AllFields())
            fields.push_back(field->name);
        // Comparing whole vectors checks order and count as well as names: a field added, dropped
        // or moved in one of the five types fails under that type's trace.
        EXPECT_EQ(fields, expected);
    }
}

TEST_F(TweenTypesTest, ContentNamesTheEasingMethods) {
    const engine::FieldInfo* method = engine::TypeRegistry::Instance().Find("AlphaTweener")->FindField("_method");
    ASSERT_NE(method, nullptr);
    ASSERT_EQ(method->type->kind, engine::FieldKind::Enum);
    const engine::EnumTable& names = *method->type->enumTable;
    const std::pair<const char*, TweenMethod> cases[] = {{"Linear", TweenMethod::Linear},
                                                         {"EaseIn", TweenMethod::EaseIn},
                                                         {"EaseOut", TweenMethod::EaseOut},
                                                         {"EaseInOut", TweenMethod::EaseInOut}};
    for (const auto& [name, value] : cases) {
        const std::int64_t* found = names.ValueOf(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(static_cast<TweenMethod>(*found), value) << name;
    }
}

TEST_F(TweenTypesTest, ACloneKeepsTheFieldsAndTheCurve) {
    auto& original = widget.AddComponent<PositionTweener>();
    original.SetFrom({1, 2, 3});
    original.SetTo({4, 5, 6});
    original.SetDuration(0.25f);
    original.SetMethod(TweenMethod::EaseOut);
    // A curve flat at 0.5 gives 0.5 at 0.9, where a straight one from 0 to 1 would give 0.9. The
    // last check below therefore shows that the curve itself was carried over.
    original.curve = engine::Curve::Constant(0, 1, 0.5f);
    original.SetEnabled(false);

    const PositionTweener& copy = world.Clone(original);

    EXPECT_EQ(copy.from(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(copy.to(), (engine::Vector3{4, 5, 6}));
    EXPECT_EQ(copy.duration(), 0.25f);
    EXPECT_EQ(copy.method(), TweenMethod::EaseOut);
    EXPECT_FALSE(copy.IsEnabled());
    EXPECT_EQ(copy.curve.Evaluate(0.9f), 0.5f);
}

TEST_F(TweenTypesTest, TheDefaultsPlayForOneSecondLinearlyBetweenNeutralEnds) {
    const auto& alpha = widget.AddComponent<AlphaTweener>();
    EXPECT_EQ(alpha.duration(), 1);
    EXPECT_EQ(alpha.method(), TweenMethod::Linear);
    EXPECT_EQ(alpha.from(), 1);
    EXPECT_EQ(alpha.to(), 1);
}

}  // namespace
}  // namespace toolkit::testing
