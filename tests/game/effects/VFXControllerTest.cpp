/*
 * Checks how the effect controller answers the game's event channels: a unit's health at or below
 * zero shows a death effect, a unit entering the castle shows a hit, and the battle screen closing
 * returns whatever is showing. The tests raise the channel assets themselves, then read the
 * controller's current effects and ask the pool which instances are free. Effects end by time, so
 * the waits are chosen around their durations. A last test runs a whole battle and lets real
 * damage raise the events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/Channels.h"
#include "game/data/BattleObject.h"
#include "game/effects/VFX.h"
#include "game/effects/VFXController.h"
#include "game/effects/VFXPool.h"
#include "game/units/UnitHealth.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/content/Scenes.h"
#include "tests/support/BattleHarness.h"
#include "tests/support/FieldSetter.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {
namespace {

constexpr const char* SWORDSMAN = "Resources/Prefabs/Units/Battle/Swordsman";
constexpr const char* SOLDIER = "Prefabs/Enemies/Soldier";

// The test content's game scene, with its effect pool and controller heard from the first frame on.
class VFXControllerTest : public GameContentFixture {
protected:
    // At 20 frames a second one frame is 0.05 s, the finest step the waits below can resolve. Load
    // errors are reported one by one, and the null checks come last because every test uses both
    // pointers.
    void SetUp() override {
        GameContentFixture::SetUp();
        engine.SetTargetFrameRate(20);
        for (const auto& e : engine.GetSubsystem<engine::Scenes>().LoadScene("Game"))
            ADD_FAILURE() << e.Text();
        engine.RunFrames(2);  // the scene comes in at the end of the first, and starts in the second
        controller = engine::FindFirst<VFXController>();
        pool = engine::FindFirst<VFXPool>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(pool, nullptr);
    }

    // Raises the channel directly with the unit's health component as sender, so the number heard
    // is the test's own and the unit's real health stays as it was.
    void HealthChanged(engine::SceneObject& unit, int health) {
        Asset<TorvaneInt::EventSystem::IntEvent>("Events/UnitHealthChanged")
            .Invoke(unit.GetComponent<UnitHealth>(), health);
    }
    void EnteredCastle(engine::SceneObject& unit) {
        Asset<TorvaneInt::EventSystem::EmptyEvent>("Events/UnitEnteredCastle")
            .Invoke(unit.GetComponent<BattleObject>());
    }
    void ScreenClosed(engine::Object* screen) {
        Asset<TorvaneInt::EventSystem::EmptyEvent>("Events/ScreenClosed").Invoke(screen);
    }
    // Names the effects in the controller's order and also checks that each is alive and active in
    // the scene. A lost one becomes "(gone)", so the comparison fails with a readable list instead
    // of a crash.
    std::vector<std::string> Showing() const {
        std::vector<std::string> names;
        for (const engine::Ref<VFX>& vfx : controller->CurrentVFXs()) {
            EXPECT_TRUE(vfx && vfx->sceneObject().IsActiveInTree());
            names.push_back(vfx ? vfx->name() : "(gone)");
        }
        return names;
    }

    VFXController* controller = nullptr;
    VFXPool* pool = nullptr;
};

// The boundary is zero: 1 shows nothing, while 0 and -5 both count as death. The unit's side picks
// the effect, and the effect stands at the unit's x and z, raised by ADDITIONAL_Y.
TEST_F(VFXControllerTest, ADeathShowsTheEffectOfTheUnitsSideJustAboveItAndOtherHealthShowsNothing) {
    struct Case {
        const char* unit;
        int health;
        const char* effect;  // none when null
    };
    const Case cases[] = {
        {.unit = SOLDIER, .health = 1, .effect = nullptr},
        {.unit = SOLDIER, .health = 0, .effect = "SoldierDeath(Clone)"},
        {.unit = SOLDIER, .health = -5, .effect = "SoldierDeath(Clone)"},
        {.unit = SWORDSMAN, .health = 0, .effect = "PlayerUnitDeath(Clone)"},
        {.unit = SWORDSMAN, .health = 40, .effect = nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " at " + std::to_string(c.health));
        engine::SceneObject& unit = Spawn(c.unit, {2, 0, -3});
        HealthChanged(unit, c.health);
        if (!c.effect) {
            EXPECT_TRUE(Showing().empty());
            continue;
        }
        // Asserted, not expected, because the next line takes the front element and needs one to
        // exist.
        ASSERT_EQ(Showing(), std::vector<std::string>{c.effect});
        const VFX& vfx = *controller->CurrentVFXs().front();
        EXPECT_EQ(vfx.transform().position(), (engine::Vector3{2, VFX::ADDITIONAL_Y, -3}));
        EXPECT_TRUE(vfx.IsPlaying());
        // The wait also clears the way for the next case, which expects to find either nothing or
        // just its own effect.
        engine.RunSeconds(1.3);  // longer than every test effect
        EXPECT_TRUE(Showing().empty());
    }
}

// The longer particle effect, 1 s, sets the end: at 0.95 s the hit still shows, and at 1.05 s it
// is back in the pool and inactive. If the 0.5 s one counted, the first check would already fail.
// The second hit must then bring the very same instance.
TEST_F(VFXControllerTest, ACastleHitGoesBackToThePoolAfterItsLongestParticleEffectAndIsReused) {
    engine::SceneObject& unit = Spawn(SWORDSMAN, {0, 0, 8});
    EnteredCastle(unit);
    ASSERT_EQ(Showing(), std::vector<std::string>{"CastleHit(Clone)"});
    const engine::Ref<VFX> first = controller->CurrentVFXs().front();

    engine.RunSeconds(0.95);  // its particle effects last 0.5 s and 1 s
    EXPECT_EQ(Showing(), std::vector<std::string>{"CastleHit(Clone)"});
    engine.RunSeconds(0.1);
    EXPECT_TRUE(Showing().empty());
    EXPECT_FALSE(first->sceneObject().IsActiveSelf());

    EnteredCastle(unit);
    EXPECT_EQ(controller->CurrentVFXs(), std::vector<engine::Ref<VFX>>{first});
}

TEST_F(VFXControllerTest, OnlyTheBattleScreenClosingReturnsEveryShowingEffectAtOnce) {
    engine::SceneObject& soldier = Spawn(SOLDIER, {1, 0, 1});
    engine::SceneObject& swordsman = Spawn(SWORDSMAN, {0, 0, 0});
    HealthChanged(soldier, 0);
    EnteredCastle(swordsman);
    // A copy of the list, because the controller's own one is emptied when the screen closes and
    // the instances are still needed for the checks after that.
    const std::vector<engine::Ref<VFX>> showing = controller->CurrentVFXs();
    ASSERT_EQ(showing.size(), 2u);

    // The channel is shared by all screens, so the sender decides. Another screen and a null
    // sender must both leave the effects alone.
    engine::SceneObject& lobby = engine.world().CreateSceneObject("LobbyScreen");
    ScreenClosed(&lobby);
    ScreenClosed(nullptr);
    EXPECT_EQ(controller->CurrentVFXs(), showing);

    engine::Transform* battleScreen = engine.world().RootObjects().front()->transform().Find("BattleScreen");
    ASSERT_NE(battleScreen, nullptr);
    ScreenClosed(&battleScreen->sceneObject());
    EXPECT_TRUE(Showing().empty());
    for (const engine::Ref<VFX>& vfx : showing)
        EXPECT_FALSE(vfx->sceneObject().IsActiveSelf());
    // Each went back once: the pool hands out exactly these again, and their ends, long past, report nothing.
    engine.RunSeconds(2);
    EXPECT_EQ(&pool->Obtain("SoldierDeath"), showing[0].Get());
    EXPECT_EQ(&pool->Obtain("CastleHit"), showing[1].Get());
    // Had the hit been returned twice, once by the closing and once by its own end, the pool could
    // hand out the same instance again here while it is already in use.
    EXPECT_NE(&pool->Obtain("CastleHit"), showing[1].Get());
}

// The effect keeps running in the world after the controller is destroyed. Its end, after 1 s,
// must not call back into the controller, and with nobody to return it the object stays active.
TEST_F(VFXControllerTest, EffectsOutlivingTheirControllerRunOutAndTellNoOne) {
    engine::SceneObject& unit = Spawn(SWORDSMAN, {0, 0, 8});
    EnteredCastle(unit);
    const engine::Ref<VFX> hit = controller->CurrentVFXs().front();
    engine.world().Destroy(&controller->sceneObject());
    // The destruction is carried out by the time this frame has run, so the search below finds no
    // controller.
    engine.RunFrame();
    ASSERT_EQ(engine::FindFirst<VFXController>(), nullptr);

    EnteredCastle(unit);  // nobody hears the channel any more
    engine.RunSeconds(1.1);
    EXPECT_FALSE(hit->IsPlaying());
    EXPECT_TRUE(hit->sceneObject().IsActiveSelf()) << "no controller is left to return it";
    // Still one effect in the world, so the second entry into the castle made no new one.
    EXPECT_EQ(engine.world().FindAll<VFX>().size(), 1u);
}

// The errors also fix the order of the checks. The case without a target uses an effect that the
// pool has no template for, yet the error names the target, so the target is checked before the
// pool is asked. Errors travel through Invoke to whoever raised the channel, and after each one
// nothing may be left showing.
TEST_F(VFXControllerTest, AnEffectOfNoNameOrNoTemplateOrAtNoTargetShowsNothing) {
    VFX& unknown = engine.world().CreateSceneObject("Fireworks").AddComponent<VFX>();
    engine::SceneObject& soldier = Spawn(SOLDIER, {0, 0, 0});
    struct Case {
        const char* name;
        engine::Ref<VFX> soldierEffect;
        engine::Object* sender;
        const char* paramName;  // of the argument-null error; none for the pool's error
    };
    const Case cases[] = {
        {.name = "no name",
         .soldierEffect = nullptr,
         .sender = soldier.GetComponent<UnitHealth>(),
         .paramName = "name"},
        {.name = "no template",
         .soldierEffect = &unknown,
         .sender = soldier.GetComponent<UnitHealth>(),
         .paramName = nullptr},
        {.name = "no target", .soldierEffect = &unknown, .sender = nullptr, .paramName = "target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::SetField(*controller, "_aiUnitDeathPrefab", c.soldierEffect);
        auto& channel = Asset<TorvaneInt::EventSystem::IntEvent>("Events/UnitHealthChanged");
        try {
            channel.Invoke(c.sender, 0);
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentNullError& e) {
            // The pool's case has no parameter name, so an argument-null error there is compared
            // with "(none)" and fails.
            EXPECT_EQ(e.ParamName(), c.paramName ? c.paramName : "(none)");
        } catch (const engine::InvalidOperationError& e) {
            EXPECT_EQ(c.paramName, nullptr);
            EXPECT_EQ(e.Message(), "Pool does not support Fireworks as Project_Karvold.VFX");
        }
        EXPECT_TRUE(Showing().empty());
    }
}

class VFXBattleTest : public BattleHarness {};

// Each soldier loses exactly its current health, so real damage raises the channel. The effects
// are expected in the order in which the soldiers were struck, which is why one index serves both
// lists.
TEST_F(VFXBattleTest, EverySoldierFallingInABattleShowsItsEffectUntilTheBattleScreenCloses) {
    StartBattle();
    RunFrames(1);
    std::vector<UnitHealth*> soldiers = battle().Stage()->sceneObject().FindAllInChildren<UnitHealth>();
    ASSERT_FALSE(soldiers.empty());
    for (UnitHealth* soldier : soldiers)
        soldier->Subtract(nullptr, static_cast<int>(soldier->Current()));
    auto& controller = *engine::FindFirst<VFXController>();
    ASSERT_EQ(controller.CurrentVFXs().size(), soldiers.size());
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        SCOPED_TRACE(soldiers[i]->sceneObject().name());
        EXPECT_EQ(controller.CurrentVFXs()[i]->name(), "SoldierDeath(Clone)");
        // No frame runs between the deaths and this check, so the soldiers still stand where their
        // effects were placed.
        const engine::Vector3 above = soldiers[i]->transform().position() + engine::Vector3{0, VFX::ADDITIONAL_Y, 0};
        EXPECT_EQ(controller.CurrentVFXs()[i]->transform().position(), above);
    }
    StopAndClear();
    Asset<TorvaneInt::EventSystem::EmptyEvent>("Events/ScreenClosed")
        .Invoke(&engine.world().RootObjects().front()->transform().Find("BattleScreen")->sceneObject());
    EXPECT_TRUE(controller.CurrentVFXs().empty());
}

}  // namespace
}  // namespace Project_Karvold::testing
