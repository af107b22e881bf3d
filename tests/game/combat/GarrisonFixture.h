#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "game/battle/Battle.h"
#include "game/combat/EnemyUnitsController.h"
#include "game/data/StageInfo.h"
#include "game/enemies/Enemy.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Transform.h"
#include "tests/support/FieldSetter.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {

// The Garrison stage of the test content under a running battle, with an enabled enemy units controller. In its
// FrontArea stand soldiers of all four kinds (two of them on the Wall, of durability 2), listed out of kind order;
// a passive Loner guards BackArea; Penned guards PenArea from behind a standing fence; Stray guards nothing.
// The player's side is played by hand: the tests set their units' states and deal their blows.
class GarrisonFixture : public GameContentFixture {
protected:
    static constexpr const char* kSwordsman = "Resources/Prefabs/Units/Battle/Swordsman";

    void SetUp() override {
        GameContentFixture::SetUp();
        engine.SetTargetFrameRate(50);
        stage = &Spawn("Prefabs/Stages/Garrison", {0, 0, 0});
        engine.RunFrame();
        battle.Construct(*stage->GetComponent<StageInfo>());
        engine::SceneObject& holder = engine.world().CreateSceneObject("EnemyUnitsController");
        holder.SetActive(false);
        controller = &holder.AddComponent<EnemyUnitsController>();
        testing_support::SetField(*controller, "_battle", &battle);
        holder.SetActive(true);
    }
    void TearDown() override {
        controller->sceneObject().SetActive(false);
        GameContentFixture::TearDown();
    }

    engine::SceneObject& Child(const std::string& path) { return stage->transform().Find(path)->sceneObject(); }
    Enemy& Soldier(const std::string& name) { return *Child("Units/" + name).GetComponent<Enemy>(); }
    UnitStates StateOf(const std::string& name) { return Soldier(name).GetComponent<UnitStateMachine>()->Current(); }
    UnitAttack& AttackOf(const std::string& name) { return *Soldier(name).GetComponent<UnitAttack>(); }
    int HealthOf(engine::SceneObject& unit) { return static_cast<int>(unit.GetComponent<UnitHealth>()->Current()); }

    // The live group the soldier belongs to, or null.
    EnemiesGroup* GroupOf(const std::string& name) {
        Enemy* soldier = &Soldier(name);
        for (EnemiesGroup* group : controller->Groups())
            for (const auto& member : group->Enemies())
                if (member.Get() == soldier)
                    return group;
        return nullptr;
    }
    std::vector<std::string> Members(const EnemiesGroup& group) {
        std::vector<std::string> names;
        for (const auto& member : group.Enemies())
            names.push_back(member->sceneObject().name());
        return names;
    }
    UnitStateMachine* TargetOf(const std::string& name) {
        EnemiesGroup* group = GroupOf(name);
        if (!group)
            throw std::logic_error(name + " is in no group");
        return group->Target();
    }

    // A player unit standing where it was put; it enters the areas it stands in at the next physics step.
    engine::SceneObject& Player(engine::Vector3 at) {
        engine::SceneObject& unit = Spawn(kSwordsman, at);
        unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
        engine.RunFrame();
        return unit;
    }
    static UnitStateMachine* StateMachine(engine::SceneObject& unit) { return unit.GetComponent<UnitStateMachine>(); }
    // A blow of the player unit at the soldier, as the player's units controller deals it.
    void Hit(const std::string& soldier, engine::SceneObject& by, int damage) {
        Soldier(soldier).GetComponent<UnitHealth>()->Subtract(by.GetComponent<UnitAttack>(), damage);
    }
    // What the player's side does when one of its units dies.
    static void Die(engine::SceneObject& unit) { StateMachine(unit)->Set(UnitStates::Dead); }

    engine::SceneObject* stage = nullptr;
    Battle battle;
    EnemyUnitsController* controller = nullptr;
};

}  // namespace Project_Karvold::testing
