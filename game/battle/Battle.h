#pragma once

#include <cstdint>
#include <vector>

#include "core/events/Channels.h"
#include "core/events/HandlerList.h"
#include "core/values/efloat.h"
#include "game/battle/BattleFigures.h"
#include "game/data/GameEntity.h"
#include "game/data/GameEnums.h"
#include "game/data/MarkerComponents.h"
#include "game/data/UnitInfo.h"

namespace Project_Karvold {

class Enemy;
class UnitHealth;

// The running battle's state, its cloned stage and its progress: the destroyed share of the counted enemy soldiers'
// total health, recomputed on every health change of an AI-owned unit and announced on the progress channel.
class Battle : public GameEntity {
public:
    BattleStates State() const { return state; }
    StageComponent* Stage() const { return stage.Get(); }
    // Not clamped; 0 until the first update, and a new battle keeps the last one's until its first update.
    float Progress() const { return progress; }
    // The figures of the running battle so far, or of the last one finished; all 0 from Construct on.
    const BattleFigures& Figures() const { return figures; }
    void CountSpawn() { ++figures.unitsSent; }
    void CountFinish(double seconds, int unitsLeft) {
        figures.seconds = seconds;
        figures.unitsLeft = unitsLeft;
    }

    // Takes the stage's units and their total health and starts hearing health changes. A stage without a StageUnits
    // is a missing-component error, before anything changes.
    void Construct(StageComponent& stage);
    void Finish();
    // Forgets the units and stops hearing health changes; the stage object is its owner's to destroy.
    void Clear();

    // Called after every change of State made by Construct, Finish and the progress update.
    TorvaneInt::EventSystem::HandlerList<BattleStates> OnChangeState;

    static void Register(engine::TypeRegistry& types);

private:
    // A sender that is not a component is an invalid-cast error.
    void HandleUnitHealth(engine::Object* sender, const int& value);
    void UpdateProgress();
    // The sum of `health(unit, its UnitHealth)` over the stage units that count towards the progress, in stage order.
    template <class Health>
    float CountedHealth(Health health);
    void SetState(BattleStates value);

    // A stage unit with the siblings the progress reads, found once per battle, and the current health last read:
    // every health change re-sums them all, and reading a scrambled value is what a sum of hundreds would cost.
    struct StageUnit {
        engine::Ref<UnitInfo> info;
        engine::Ref<Enemy> enemy;
        engine::Ref<UnitHealth> health;
        bool read = false;
        std::uint64_t revision = 0;
        int current = 0;
    };

    TorvaneInt::EventSystem::FloatEvent* _onChangeProgress = nullptr;
    TorvaneInt::EventSystem::IntEvent* _onChangeUnitHealth = nullptr;

    BattleStates state = BattleStates::Finished;
    engine::Ref<StageComponent> stage;
    float progress = 0;
    BattleFigures figures;
    std::vector<StageUnit> stageUnits;
    TorvaneInt::SmartVariables::efloat totalHealth;
    bool hearsHealth = false;
};

}  // namespace Project_Karvold
