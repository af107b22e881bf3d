/*
 * Checks how a castle part's look follows its wear: first the pure shade formula, then a live keep
 * whose hits darken the stones, flash them and puff dust. Build assembles the keep while it is
 * inactive and wakes it, after which the tests call Reduce on the part and read the shade and the
 * dust, at once or after some frames. The expected numbers all come from a part of 4 hits and a
 * darkest shade of 0.2.
 */
#include <gtest/gtest.h>

#include "game/data/DataTypes.h"
#include "game/effects/CastleDamageLook.h"
#include "game/effects/EffectTypes.h"
#include "game/enemies/CastleDurability.h"
#include "game/enemies/EnemyTypes.h"
#include "game/units/UnitTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/effects/MeshLook.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "tests/support/FieldSetter.h"

namespace Project_Karvold::testing {
namespace {

using testing_support::SetField;

TEST(CastleDamageLookShadeTest, DarkensInAStraightLineFromWholeToGone) {
    const struct {
        const char* name;
        float left;
        float darkest;
        float shade;
    } cases[] = {
        {.name = "whole", .left = 1, .darkest = 0.4f, .shade = 1},
        {.name = "half", .left = 0.5f, .darkest = 0.4f, .shade = 0.7f},
        {.name = "gone", .left = 0, .darkest = 0.4f, .shade = 0.4f},
        {.name = "more than whole", .left = 1.5f, .darkest = 0.4f, .shade = 1},
        {.name = "less than gone", .left = -1, .darkest = 0.4f, .shade = 0.4f},
        {.name = "a darkest below black", .left = 0, .darkest = -2, .shade = 0},
        {.name = "a darkest above white", .left = 0, .darkest = 3, .shade = 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CastleDamageLook::ShadeAt(c.left, c.darkest), c.shade) << c.name;
}

// A keep of 4 hits whose stones are a child's mesh, with dust of its own.
class CastleDamageLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEffectsTypes(engine::TypeRegistry::Instance());
        RegisterDataTypes(engine::TypeRegistry::Instance());
        RegisterUnitTypes(engine::TypeRegistry::Instance());
        RegisterEnemyTypes(engine::TypeRegistry::Instance());
        RegisterEffectTypes(engine::TypeRegistry::Instance());
        // A frame lasts 0.02 s, which is what turns the frame counts in the tests into times
        // against the 0.1 s flash and dust.
        engine.SetTargetFrameRate(50);
    }

    void Build(float flashSeconds) {
        keep = &engine.world().CreateSceneObject("Keep");
        // Kept inactive until the fields are set, so that the part and the look wake with the
        // test's values and not with their defaults.
        keep->SetActive(false);
        part = &keep->AddComponent<CastleDurability>();
        SetField(*part, "_durability", 4);
        stones = &engine.world().CreateSceneObject("Stones", &keep->transform()).AddComponent<engine::MeshLook>();
        dust = &engine.world().CreateSceneObject("Dust", &keep->transform()).AddComponent<engine::ParticleEmitter>();
        // With play-on-create and looping both off, a playing emitter proves a hit, and the puff
        // ends by itself after 0.1 s.
        SetField(*dust, "_playOnCreate", false);
        SetField(*dust, "_loop", false);
        SetField(*dust, "_duration", 0.1f);
        look = &keep->AddComponent<CastleDamageLook>();
        SetField(*look, "_darkest", 0.2f);
        SetField(*look, "_flashShade", 2.0f);
        SetField(*look, "_flashSeconds", flashSeconds);
        SetField<engine::Ref<engine::ParticleEmitter>>(*look, "_hitDust", dust);
        keep->SetActive(true);
        engine.RunFrames(1);
    }

    engine::Engine engine;
    engine::SceneObject* keep = nullptr;
    CastleDurability* part = nullptr;
    engine::MeshLook* stones = nullptr;
    engine::ParticleEmitter* dust = nullptr;
    CastleDamageLook* look = nullptr;
};

// One hit leaves 3 of 4, a shade of 0.2 + 0.8 * 0.75 = 0.8, and the flash doubles it to 1.6. Two
// frames are 0.04 s, in the middle of the flash; five more make 0.14 s, past both flash and dust.
// The second hit leaves 2 of 4, which is 0.6.
TEST_F(CastleDamageLookTest, EveryHitFlashesAndPuffsDustThenLeavesThePartDarkerByWhatItLost) {
    Build(0.1f);
    EXPECT_FLOAT_EQ(stones->shade(), 1);
    EXPECT_FALSE(dust->isPlaying());

    part->Reduce();
    EXPECT_FLOAT_EQ(stones->shade(), 0.8f * 2) << "a hit starts at the flash over the new wear";
    EXPECT_TRUE(dust->isPlaying());
    engine.RunFrames(2);
    const float fading = stones->shade();
    EXPECT_LT(fading, 0.8f * 2);
    EXPECT_GT(fading, 0.8f);
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(stones->shade(), 0.8f);
    EXPECT_FALSE(dust->isPlaying());

    part->Reduce();
    EXPECT_TRUE(dust->isPlaying()) << "each hit puffs again";
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(stones->shade(), 0.6f);
}

TEST_F(CastleDamageLookTest, WithoutAFlashAHitOnlyDarkens) {
    Build(0);
    part->Reduce();
    EXPECT_FLOAT_EQ(stones->shade(), 0.8f);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(stones->shade(), 0.8f);
}

// Both hits land while the keep is inactive. No frame runs after it wakes, so 0.2 + 0.8 * 0.5 =
// 0.6 must be set by the activation itself, without a flash on top.
TEST_F(CastleDamageLookTest, APartWornBeforeTheLookWakesShowsItsWearAtOnce) {
    Build(0.1f);
    keep->SetActive(false);
    part->Reduce();
    part->Reduce();
    keep->SetActive(true);
    EXPECT_FLOAT_EQ(stones->shade(), 0.6f);
}

TEST(CastleDamageLookMissingPartTest, ALookWithoutAPartIsAMissingComponentErrorOnActivation) {
    RegisterEffectTypes(engine::TypeRegistry::Instance());
    engine::Engine engine;
    engine::SceneObject& go = engine.world().CreateSceneObject("Wall");
    go.SetActive(false);
    auto& look = go.AddComponent<CastleDamageLook>();
    try {
        // The object is inactive, so adding the component has not activated it yet. Calling the
        // method by hand brings the error straight to this try block.
        look.OnActivate();
        ADD_FAILURE() << "expected a missing-component error";
    } catch (const engine::MissingComponentError& e) {
        EXPECT_EQ(e.TypeName(), "CastleDurability");
    }
}

}  // namespace
}  // namespace Project_Karvold::testing
