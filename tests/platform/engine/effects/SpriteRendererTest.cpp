/*
 * Checks that a sprite's colour starts as opaque white, is carried over to a clone and is known to
 * the type registry as a field.
 */
#include "platform/engine/effects/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/EffectsTypes.h"

namespace engine {
namespace {

TEST(SpriteRendererTest, TheColourStartsOpaqueWhiteIsContentAndSurvivesCloning) {
    RegisterEffectsTypes();
    Engine engine;
    auto& marker = engine.world().CreateGameObject("marker").AddComponent<SpriteRenderer>();
    EXPECT_EQ(marker.color(), (Color{1, 1, 1, 1}));

    // Differs from the white default in all four channels, so a clone left at its defaults would
    // be noticed.
    marker.SetColor({0.8f, 0.1f, 0.1f, 0});
    const auto& copy = engine.world().Instantiate(marker);

    EXPECT_EQ(copy.color(), (Color{0.8f, 0.1f, 0.1f, 0}));
    const TypeInfo* type = TypeRegistry::Instance().Find("SpriteRenderer");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("_color"), nullptr);
}

}  // namespace
}  // namespace engine
