/*
 * Checks that a WorldSprite starts opaque white, that cloning keeps its colour, and that the type
 * registry knows the colour as a field.
 */
#include "platform/engine/effects/WorldSprite.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/EffectsTypes.h"

namespace engine {
namespace {

TEST(WorldSpriteTest, TheColourStartsOpaqueWhiteIsContentAndSurvivesCloning) {
    RegisterEffectsTypes(engine::TypeRegistry::Instance());
    Engine engine;
    auto& marker = engine.world().CreateSceneObject("marker").AddComponent<WorldSprite>();
    EXPECT_EQ(marker.color(), (Color{1, 1, 1, 1}));

    // An alpha of 0 differs from the starting 1, so a clone that lost the alpha would show.
    marker.SetColor({0.8f, 0.1f, 0.1f, 0});
    const auto& copy = engine.world().Clone(marker);

    EXPECT_EQ(copy.color(), (Color{0.8f, 0.1f, 0.1f, 0}));
    const TypeInfo* type = TypeRegistry::Instance().Find("WorldSprite");
    // An assertion, because the next line uses the pointer.
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("_color"), nullptr);
}

}  // namespace
}  // namespace engine
