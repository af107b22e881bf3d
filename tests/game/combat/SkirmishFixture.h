#pragma once

#include <any>
#include <vector>

#include "game/battle/Battle.h"
#include "game/combat/EnemyUnitsController.h"
#include "game/combat/PlayerUnitsController.h"
#include "game/data/StageInfo.h"
#include "game/data/UnitInfo.h"
#include "game/enemies/AgressionArea.h"
#include "game/enemies/Enemy.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/CrowdMeter.h"
#include "platform/engine/navigation/NavigationSystem.h"
#include "tests/game/combat/FieldFixture.h"
#include "tests/support/FieldSetter.h"

namespace Project_Karvold::testing {

// A soldier a test puts on the Skirmish stage, aggressive, guarding its Camp.
struct SkirmishSoldier {
    engine::Vector3 at;
    int health = 60;
};

// The Skirmish stage of the test content, open ground with one aggression area (Camp, z from 2 to 18) and no castle,
// with soldiers put where a test wants them before the battle starts. One side is played by its controller, the other
// stands where it was put: Start(soldiers, Side::Player) leaves the soldiers to stand, Start(soldiers, Side::Enemy)
// leaves the player's units to stand. A crowd meter reads every frame that Run plays.
class SkirmishFixture : public UnitSpawningFixture {
protected:
    enum class Side { Player, Enemy };

    void SetUp() override {
        UnitSpawningFixture::SetUp();
        engine.SetTargetFrameRate(50);
    }
    void TearDown() override {
        if (enemies)
            enemies->sceneObject().SetActive(false);
        UnitSpawningFixture::TearDown();
    }

    void Start(const std::vector<SkirmishSoldier>& placed, Side side) {
        stage = &Spawn("Prefabs/Stages/Skirmish", {0, 0, 0});
        engine::Transform& units = *stage->transform().Find("Units");
        auto& camp = *stage->transform().Find("Areas/Camp")->sceneObject().GetComponent<AgressionArea>();
        for (const SkirmishSoldier& s : placed) {
            engine::SceneObject& soldier = Spawn("Prefabs/Enemies/Soldier", s.at);
            soldier.transform().SetParent(&units);
            auto& enemy = soldier.AddComponent<Enemy>();
            testing_support::SetField(enemy, "_agressionArea", engine::Ref<AgressionArea>(&camp));
            testing_support::SetField(enemy, "_isAgressive", true);
            soldier.GetComponent<UnitHealth>()->Set(nullptr, s.health);
            soldiers.push_back(soldier.GetComponent<BattleObject>());
            if (side == Side::Player)
                soldier.GetComponent<UnitHealth>()->OnDead.Subscribe(
                    SignalHandler::Of<&Surroundings::SoldierDead>(&surroundings));
        }
        engine.RunFrame();
        Battle& battle = Asset<Battle>("Entities/Battle");
        battle.Construct(*stage->GetComponent<StageInfo>());
        if (side == Side::Player) {
            players =
                Spawn("Prefabs/Controllers/PlayerUnitsController", {0, 0, 0}).GetComponent<PlayerUnitsController>();
            players->SetEnabled(true);
            return;
        }
        engine::SceneObject& holder = engine.world().CreateSceneObject("EnemyUnitsController");
        holder.SetActive(false);
        enemies = &holder.AddComponent<EnemyUnitsController>();
        testing_support::SetField(*enemies, "_battle", &battle);
        holder.SetActive(true);
    }

    // One group of `count` units, laid down on one spot as a held finger does, then set apart in a block of rows
    // of five a body's width apart, its front row centred on the spot, before the touch ends and sends them off.
    std::vector<BattleObject*> Group(const char* templatePath, engine::Vector3 spot, int count) {
        std::vector<BattleObject*> units;
        for (int i = 0; i < count; ++i)
            units.push_back(&SpawnUnit(templatePath, spot));
        for (int i = 0; i < count; ++i)
            units[static_cast<std::size_t>(i)]->transform().SetPosition(
                {spot.x + 0.9f * static_cast<float>(i % 5 - 2), 0, spot.z - 0.9f * static_cast<float>(i / 5)});
        FinishSpawn();
        return units;
    }

    // A player unit that stands where it is put and outlives every blow; it enters the area at the next step.
    engine::SceneObject& StandingUnit(engine::Vector3 at) {
        engine::SceneObject& unit = Spawn(kSwordsman, at);
        unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
        unit.GetComponent<UnitHealth>()->Set(nullptr, 1'000'000);
        return unit;
    }

    void Run(double seconds) {
        engine::NavWorld& world = engine.GetSubsystem<engine::NavigationSystem>().navWorld();
        for (double t = 0; t < seconds; t += 0.02) {
            engine.RunFrame();
            meter.Add(world, engine.lastFrameTimings().fixedSteps * static_cast<double>(engine.fixedStepSeconds()));
        }
    }

    static UnitStates State(const BattleObject& unit) { return unit.GetComponent<UnitStateMachine>()->Current(); }
    static BattleObject* AttackTarget(const BattleObject& unit) { return unit.GetComponent<UnitAttack>()->Target(); }
    static float Distance(const BattleObject& a, const BattleObject& b) {
        return engine::Vector3::Distance(a.transform().position(), b.transform().position());
    }
    // The units among these fighting the target.
    static int FightingAt(const std::vector<BattleObject*>& units, const BattleObject* target) {
        int count = 0;
        for (const BattleObject* unit : units)
            count += State(*unit) == UnitStates::Fight && AttackTarget(*unit) == target;
        return count;
    }

    engine::SceneObject* stage = nullptr;
    std::vector<BattleObject*> soldiers;
    PlayerUnitsController* players = nullptr;
    EnemyUnitsController* enemies = nullptr;
    engine::CrowdMeter meter;
};

}  // namespace Project_Karvold::testing
