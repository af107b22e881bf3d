#include "game/battle/Battle.h"

#include <cstdint>
#include <optional>

#include "game/data/BattleObject.h"
#include "game/data/StageRegistry.h"
#include "game/enemies/Enemy.h"
#include "game/units/Sibling.h"
#include "game/units/UnitHealth.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

using TorvaneInt::SmartVariables::efloat;
using HealthHandler = TorvaneInt::EventSystem::IntEvent::Handler;

void Battle::SetState(BattleStates value) {
    state = value;
    OnChangeState.Invoke(state);
}

template <class Health>
float Battle::CountedHealth(Health health) {
    // The sum is scrambled and each store keeps 7 significant digits, which loses nothing while every partial sum is
    // an integer below 10^7: up to there an exact integer sum gives the very same value, without a store per unit.
    constexpr std::int64_t EXACT_LIMIT = 10'000'000;
    std::int64_t exact = 0;
    std::int64_t magnitude = 0;
    std::optional<efloat> sum;
    for (StageUnit& unit : stageUnits) {
        UnitInfo* info = unit.info.Get();
        if (!info)
            continue;
        // A sibling destroyed on its own is looked for again, and its absence is the missing-component error.
        Enemy* enemy = unit.enemy.Get();
        if (!enemy)
            unit.enemy = enemy = &RequireSibling<Enemy>(*info, "Enemy");
        if (!enemy->IncludeInProgress())
            continue;
        UnitHealth* counted = unit.health.Get();
        if (!counted) {
            unit.health = counted = &RequireSibling<UnitHealth>(*info, "UnitHealth");
            unit.read = false;
        }
        const int value = health(unit, *counted);
        if (!sum) {
            magnitude += value < 0 ? -static_cast<std::int64_t>(value) : value;
            if (magnitude < EXACT_LIMIT) {
                exact += value;
                continue;
            }
            sum = efloat(static_cast<float>(exact));
        }
        *sum += static_cast<float>(value);
    }
    return sum ? static_cast<float>(*sum) : static_cast<float>(exact);
}

void Battle::Construct(StageComponent& newStage) {
    StageUnits& units = RequireSibling<StageUnits>(newStage, "StageUnits");
    stage = &newStage;
    state = BattleStates::Started;
    figures = {};
    stageUnits.clear();
    for (UnitInfo* unit : units.GetAll<UnitInfo>())
        stageUnits.emplace_back().info = unit;
    totalHealth = CountedHealth([](StageUnit&, UnitHealth& h) { return static_cast<int>(h.Maximum()); });
    OnChangeState.Invoke(state);
    // A battle constructed again without a clear would otherwise hear every change twice.
    if (_onChangeUnitHealth && !hearsHealth) {
        _onChangeUnitHealth->Subscribe(HealthHandler::Of<&Battle::HandleUnitHealth>(this));
        hearsHealth = true;
    }
}

void Battle::Finish() {
    SetState(BattleStates::Finished);
}

void Battle::Clear() {
    stageUnits.clear();
    if (_onChangeUnitHealth && hearsHealth)
        _onChangeUnitHealth->Unsubscribe(HealthHandler::Of<&Battle::HandleUnitHealth>(this));
    hearsHealth = false;
}

void Battle::HandleUnitHealth(engine::Object* sender, const int& /*value*/) {
    auto* health = dynamic_cast<engine::Component*>(sender);
    if (!health)
        throw engine::InvalidCastError();
    const BattleObject& owner = RequireSibling<BattleObject>(*health, "BattleObject");
    if (owner.Owner() == Owners::AI)
        UpdateProgress();
}

void Battle::UpdateProgress() {
    const efloat sum = CountedHealth([](StageUnit& unit, UnitHealth& h) {
        if (!unit.read || unit.revision != h.Revision()) {
            unit.current = static_cast<int>(h.Current());
            unit.revision = h.Revision();
            unit.read = true;
        }
        return unit.current;
    });
    const efloat one = 1.0f;
    const efloat share = sum / static_cast<float>(totalHealth);
    progress = static_cast<float>(one - static_cast<float>(share));
    if (_onChangeProgress)
        _onChangeProgress->Invoke(this, progress);
    // Written so that a progress that is not a number counts as reached.
    if (!(progress < 1.0f))
        SetState(BattleStates::Finished);
}

void Battle::Register(engine::TypeRegistry& types) {
    types.Register<Battle>("Battle")
        .Base<GameEntity>()
        .Field("_onChangeProgress", &Battle::_onChangeProgress)
        .Required()
        .Field("_onChangeUnitHealth", &Battle::_onChangeUnitHealth)
        .Required();
}

}  // namespace Project_Karvold
