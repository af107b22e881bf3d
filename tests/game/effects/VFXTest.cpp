/*
 * Checks the life of a single effect: Construct places it above a target and collects its particle
 * effects, Play starts them, and OnHide reports the end once. The collected set is the emitters on
 * the root and its direct children, and the longest of them sets the duration. The tests run the
 * engine to just before and just after the expected end and count the reports in hides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/effects/VFX.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/effects/ParticleEmitter.h"

namespace Project_Karvold::testing {
namespace {

using HideHandler = TorvaneInt::EventSystem::Handler<engine::Object*, const TorvaneInt::EventSystem::EventArgs*>;

// An effect of two particle effects, 1.5 s on its root and 2 s on a child, with a particle effect on a grandchild
// that is not its own, and a target to place it at.
class VFXTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetTargetFrameRate(20);
        engine::SceneObject& root = engine.world().CreateSceneObject("Effect");
        vfx = &root.AddComponent<VFX>();
        rootSystem = &AddSystem(root, 1.5f);
        engine::SceneObject& burst = engine.world().CreateSceneObject("Burst");
        burst.transform().SetParent(&root.transform());
        burstSystem = &AddSystem(burst, 2.0f);
        engine::SceneObject& holder = engine.world().CreateSceneObject("Holder");
        holder.transform().SetParent(&root.transform());
        engine::SceneObject& deep = engine.world().CreateSceneObject("Deep");
        deep.transform().SetParent(&holder.transform());
        // The longest emitter by far, so if a grandchild were collected, the effect would still be
        // playing at the 2.05 s the tests wait for.
        AddSystem(deep, 9.0f);
        target.transform().SetPosition({1, 2, 3});
        vfx->OnHide.Subscribe(HideHandler::Of<&VFXTest::HeardHide>(this));
    }

    // Neither looping nor starting by itself, so an emitter plays only once the effect's Play has
    // started it, and it has a definite end.
    static engine::ParticleEmitter& AddSystem(engine::SceneObject& object, float duration) {
        auto& system = object.AddComponent<engine::ParticleEmitter>();
        system.SetDuration(duration);
        system.SetLoop(false);
        system.SetPlayOnCreate(false);
        return system;
    }
    void HeardHide(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
        EXPECT_EQ(sender, vfx);
        ++hides;
    }

    engine::Engine engine;
    VFX* vfx = nullptr;
    engine::ParticleEmitter* rootSystem = nullptr;
    engine::ParticleEmitter* burstSystem = nullptr;
    // Must stay below engine: members are initialized in the order of their declaration, and this
    // initializer already uses the engine.
    engine::SceneObject& target = engine.world().CreateSceneObject("Target");
    int hides = 0;
};

// The end is due at 2 s, the child's duration. The checks fall at 1.95 s and 2.05 s, and a second
// Play at 1 s that restarted the effect would push the end to 3 s and fail the latter. The last 3
// s make sure no second report follows.
TEST_F(VFXTest, ItEndsAfterItsLongestDurationAndAPlayWhileRunningChangesNothing) {
    vfx->Construct(target);
    EXPECT_EQ(vfx->transform().position(), (engine::Vector3{1, 2.1f, 3}));
    EXPECT_EQ(vfx->ParticleEmitters(), (std::vector<engine::ParticleEmitter*>{rootSystem, burstSystem}));

    vfx->Play();
    EXPECT_TRUE(rootSystem->isPlaying());
    EXPECT_TRUE(burstSystem->isPlaying());
    engine.RunSeconds(1.0);
    // Neither the target's move nor a second play touches the effect under way.
    target.transform().SetPosition({5, 0, 5});
    vfx->Play();
    engine.RunSeconds(0.95);
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(vfx->IsPlaying());
    EXPECT_EQ(vfx->transform().position(), (engine::Vector3{1, 2.1f, 3}));
    engine.RunSeconds(0.1);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(vfx->IsPlaying());
    engine.RunSeconds(3);
    EXPECT_EQ(hides, 1);
}

// Deactivating the effect at 0.5 s counts as its end, and the original end at 2 s must not report
// again.
TEST_F(VFXTest, CutShortItReportsItsEndOnceAndReusedItKeepsTheParticleEffectsItFirstCollected) {
    vfx->Construct(target);
    vfx->Play();
    engine.RunSeconds(0.5);
    vfx->sceneObject().SetActive(false);
    EXPECT_EQ(hides, 1);
    engine.RunSeconds(3);
    EXPECT_EQ(hides, 1);

    vfx->sceneObject().SetActive(true);
    engine::SceneObject& late = engine.world().CreateSceneObject("Late");
    late.transform().SetParent(&vfx->transform());
    // Added after the first Construct, so it is not collected. The second run therefore still ends
    // by 2.05 s and not at 5 s.
    AddSystem(late, 5.0f);
    target.transform().SetPosition({-4, 0, 0});
    vfx->Construct(target);
    EXPECT_EQ(vfx->transform().position(), (engine::Vector3{-4, 0.1f, 0}));
    EXPECT_EQ(vfx->ParticleEmitters(), (std::vector<engine::ParticleEmitter*>{rootSystem, burstSystem}));
    vfx->Play();
    engine.RunSeconds(2.05);
    EXPECT_EQ(hides, 2);
}

// An emitter on a child is not enough: the root needs one of its own. The failed Construct leaves
// the list empty, and so the next one collects afresh, the root's emitter first and then the
// child's.
TEST_F(VFXTest, AnEffectWithoutAParticleEffectOfItsOwnCollectsNothing) {
    VFX& bare = engine.world().CreateSceneObject("Bare").AddComponent<VFX>();
    engine::SceneObject& child = engine.world().CreateSceneObject("Child");
    child.transform().SetParent(&bare.transform());
    AddSystem(child, 1.0f);
    try {
        bare.Construct(target);
        ADD_FAILURE() << "no error";
    } catch (const engine::MissingComponentError& e) {
        EXPECT_EQ(e.TypeName(), "ParticleEmitter");
    }
    EXPECT_TRUE(bare.ParticleEmitters().empty());
    // Once it has one, the next placement collects.
    engine::ParticleEmitter& own = AddSystem(bare.sceneObject(), 1.0f);
    bare.Construct(target);
    EXPECT_EQ(bare.ParticleEmitters().size(), 2u);
    EXPECT_EQ(bare.ParticleEmitters().front(), &own);
}

}  // namespace
}  // namespace Project_Karvold::testing
