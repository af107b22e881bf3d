/*
 * Extends the siege stage with what a shooting test needs: an arrow pool, a projectiles controller
 * wired to it and to a battle-finish channel, and a journal of hits and deaths. The controller is
 * built on an inactive holder and switched on only when wired, and it is disabled before the base
 * fixture tears down. Tests place a target, aim an archer at it, and then read the journal and the
 * arrow counts, which come from the pool's child transforms.
 */
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "core/events/Channels.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectilesPool.h"
#include "game/combat/UnitProjectilesController.h"
#include "game/combat/UnitShoot.h"
#include "game/data/BattleObject.h"
#include "game/units/UnitHealth.h"
#include "platform/engine/Transform.h"
#include "tests/game/enemies/SiegeFixture.h"
#include "tests/support/FieldSetter.h"

namespace Project_Karvold::testing {

// What an archer's hits announce.
struct HitJournal {
    void Dealt(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) { dealtBy.push_back(sender); }
    void Died(engine::Object*, const TorvaneInt::EventSystem::EventArgs*) { ++deaths; }

    // One entry per hit, repeats included, so counting an archer's pointer gives its number of
    // hits.
    std::vector<engine::Object*> dealtBy;
    int deaths = 0;
};

// The siege stage with the game scene's arrow pool and projectiles controller, enabled as the battle flow enables it;
// the pool holds the content's arrow template.
class ShootFixture : public SiegeFixture {
protected:
    static constexpr const char* kArrow = "Resources/Prefabs/Projectiles/Arrow";
    static constexpr const char* kArcher = "Resources/Prefabs/Units/Battle/Archer";

    void SetUp() override {
        SiegeFixture::SetUp();
        pool = &engine.world().CreateSceneObject("ProjectilesPool").AddComponent<ProjectilesPool>();
        engine::SceneObject& holder = engine.world().CreateSceneObject("UnitProjectilesController");
        // Kept inactive until both fields below are set, so the controller is not enabled without
        // its pool and channel.
        holder.SetActive(false);
        controller = &holder.AddComponent<UnitProjectilesController>();
        testing_support::SetField(*controller, "_pool", engine::Ref<ProjectilesPool>(pool));
        testing_support::SetField(*controller, "_onBattleFinish",
                                  static_cast<TorvaneInt::EventSystem::CustomEvent*>(&battleFinished));
        holder.SetActive(true);
    }
    // The channel goes before the engine, which would otherwise disable the controller after it.
    void TearDown() override {
        // The Ref gives null if a test has already destroyed the controller, and then there is
        // nothing left to disable.
        if (UnitProjectilesController* alive = engine::Ref<UnitProjectilesController>(controller).Get())
            alive->SetEnabled(false);
        SiegeFixture::TearDown();
    }

    // A battle object with health and nothing else: it stands where it is put.
    UnitHealth& Target(engine::Vector3 at, int health) {
        engine::SceneObject& target = engine.world().CreateSceneObject("Target");
        target.transform().SetPosition(at);
        target.AddComponent<BattleObject>();
        auto& unitHealth = target.AddComponent<UnitHealth>();
        testing_support::SetField(unitHealth, "_initialValue", health);
        // Targets share one journal, so its death count is the sum over all of them.
        unitHealth.OnDead.Subscribe(decltype(UnitHealth::OnDead)::HandlerType::Of<&HitJournal::Died>(&journal));
        return unitHealth;
    }

    UnitShoot& Archer(engine::Vector3 at, BattleObject& target) {
        UnitShoot& archer = *Unit(kArcher, at).GetComponent<UnitShoot>();
        Aim(archer, target);
        return archer;
    }
    // Call this directly for an archer that was not spawned through Archer, which already aims its
    // own.
    void Aim(UnitShoot& archer, BattleObject& target) {
        archer.SetTarget(&target);
        archer.OnDealDamage.Subscribe(decltype(UnitShoot::OnDealDamage)::HandlerType::Of<&HitJournal::Dealt>(&journal));
    }

    // Counts idle arrows as well as flying ones. With three children of which one is active, this
    // gives 3 and ArrowsInFlight gives 1.
    std::size_t Arrows() const { return pool->transform().children().size(); }
    std::size_t ArrowsInFlight() const {
        std::size_t flying = 0;
        for (engine::Transform* arrow : pool->transform().children())
            flying += arrow->sceneObject().IsActiveSelf() ? 1 : 0;
        return flying;
    }
    // Sends no sender and an empty result, so a listener learns that the battle ended but not who
    // won.
    void FinishBattle() { battleFinished.Invoke(nullptr, std::any()); }

    class BattleFinished : public TorvaneInt::EventSystem::CustomEvent {};
    BattleFinished battleFinished;
    HitJournal journal;
    // Not owned here: both components belong to scene objects in the engine's world.
    ProjectilesPool* pool = nullptr;
    UnitProjectilesController* controller = nullptr;
};

}  // namespace Project_Karvold::testing
