#pragma once

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/battle/Battle.h"
#include "game/combat/PlayerUnitsController.h"
#include "game/data/StageInfo.h"
#include "game/data/UnitInfo.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {

inline constexpr const char* kSwordsman = "Resources/Prefabs/Units/Battle/Swordsman";
inline constexpr const char* kBowman = "Prefabs/Combat/Bowman";  // a shooter of range 6 that never shoots by itself

// Plays the parts around the player units controller that are not under test: the pool takes a unit back as it
// disappears or hides, and the enemy side marks a soldier dead as its health runs out.
struct Surroundings {
    void UnitState(engine::Object* sender, UnitStates state) {
        if (state == UnitStates::Disappear || state == UnitStates::Hide)
            static_cast<engine::Component*>(sender)->sceneObject().SetActive(false);
    }
    void SoldierDead(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
        static_cast<UnitHealth*>(sender)->GetComponent<UnitStateMachine>()->Set(UnitStates::Dead);
    }
    void EnteredCastle(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
        enteredCastle.push_back(sender);
    }
    std::vector<engine::Object*> enteredCastle;
};

// Lays player units down and ends the touch as the spawner does, with the surroundings playing the pool and the
// enemy side.
class UnitSpawningFixture : public GameContentFixture {
protected:
    // As the spawner does it: the unit placed, then announced in the same step.
    BattleObject& SpawnUnit(const char* templatePath, engine::Vector3 at) {
        engine::SceneObject& unit = Spawn(templatePath, at);
        unit.GetComponent<UnitStateMachine>()->OnChange.Subscribe(
            decltype(UnitStateMachine::OnChange)::HandlerType::Of<&Surroundings::UnitState>(&surroundings));
        Asset<TorvaneInt::EventSystem::CustomEvent>("Events/UnitSpawned")
            .Invoke(nullptr, std::any(unit.GetComponent<UnitInfo>()));
        return *unit.GetComponent<BattleObject>();
    }
    void FinishSpawn() { Asset<TorvaneInt::EventSystem::EmptyEvent>("Events/SpawnFinished").Invoke(nullptr); }

    using SignalHandler = TorvaneInt::EventSystem::Handler<engine::Object*, const TorvaneInt::EventSystem::EventArgs*>;

    Surroundings surroundings;
};

// A stage of the test content as the current battle's stage, with a player units controller enabled on it: the
// Field unless a derived fixture names another.
// Field: a gate (durability 2) with an archer on it; a rampart behind a barrier with a guard on it; a post and a
// scout at equal distances from (0, 0, -16); a guard and a soldier flagged off the ground near (-13, 0, -8); a walled
// keep around (14, 0, -2) with a prisoner inside.
class FieldFixture : public UnitSpawningFixture {
protected:
    explicit FieldFixture(const char* stagePath = "Prefabs/Stages/Field") : stagePath(stagePath) {}

    void SetUp() override {
        GameContentFixture::SetUp();
        engine.SetTargetFrameRate(50);
        stage = &Spawn(stagePath, {0, 0, 0});
        engine.RunFrame();
        for (UnitHealth* soldier : stage->FindAllInChildren<UnitHealth>())
            soldier->OnDead.Subscribe(SignalHandler::Of<&Surroundings::SoldierDead>(&surroundings));
        Asset<TorvaneInt::EventSystem::EmptyEvent>("Events/UnitEnteredCastle")
            .Subscribe(SignalHandler::Of<&Surroundings::EnteredCastle>(&surroundings));
        Asset<Battle>("Entities/Battle").Construct(*stage->GetComponent<StageInfo>());
        controller =
            Spawn("Prefabs/Controllers/PlayerUnitsController", {0, 0, 0}).GetComponent<PlayerUnitsController>();
        controller->SetEnabled(true);
    }
    void TearDown() override {
        Asset<TorvaneInt::EventSystem::EmptyEvent>("Events/UnitEnteredCastle")
            .Unsubscribe(SignalHandler::Of<&Surroundings::EnteredCastle>(&surroundings));
        GameContentFixture::TearDown();
    }

    // Frame by frame, so that the moment the condition holds is not run past.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += 0.02) {
            if (condition())
                return true;
            engine.RunFrame();
        }
        return condition();
    }
    static engine::Vector3 Destination(const BattleObject& unit) {
        return unit.GetComponent<UnitMovement>()->Destination().value_or(engine::Vector3{-99, -99, -99});
    }

    engine::SceneObject& Child(const std::string& path) {
        engine::Transform* found = stage->transform().Find(path);
        if (!found)
            throw std::logic_error("no object " + path);
        return found->sceneObject();
    }
    BattleObject* Object(const char* path) { return path ? Child(path).GetComponent<BattleObject>() : nullptr; }
    void Kill(const std::string& path) { Child(path).GetComponent<UnitHealth>()->Subtract(nullptr, 1000); }

    static UnitStates State(const BattleObject& unit) { return unit.GetComponent<UnitStateMachine>()->Current(); }
    static BattleObject* AttackTarget(const BattleObject& unit) { return unit.GetComponent<UnitAttack>()->Target(); }
    static int Health(const BattleObject& unit) { return static_cast<int>(unit.GetComponent<UnitHealth>()->Current()); }
    const PlayerUnitsGroup* GroupOf(const BattleObject& unit) const {
        for (const auto& group : controller->Groups())
            for (const auto& member : group->Units())
                if (member.Get() == &unit)
                    return group.get();
        return nullptr;
    }

    const char* stagePath;
    engine::SceneObject* stage = nullptr;
    PlayerUnitsController* controller = nullptr;
};

}  // namespace Project_Karvold::testing
