#include "game/battle/Battle.h"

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
efloat Battle::CountedHealth(Health health) const {
    efloat sum;
    for (const engine::Ref<UnitInfo>& unit : stageUnits) {
        if (!unit)
            continue;
        const Enemy& enemy = RequireSibling<Enemy>(*unit, "Enemy");
        if (!enemy.IncludeInProgress())
            continue;
        sum += static_cast<float>(static_cast<int>(health(RequireSibling<UnitHealth>(*unit, "UnitHealth"))));
    }
    return sum;
}

void Battle::Construct(StageComponent& newStage) {
    StageUnits& units = RequireSibling<StageUnits>(newStage, "StageUnits");
    stage = &newStage;
    state = BattleStates::Started;
    stageUnits.clear();
    for (UnitInfo* unit : units.GetAll<UnitInfo>())
        stageUnits.emplace_back(unit);
    totalHealth = CountedHealth([](UnitHealth& h) { return h.Maximum(); });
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
    const efloat sum = CountedHealth([](UnitHealth& h) { return h.Current(); });
    const efloat one = 1.0f;
    const efloat share = sum / static_cast<float>(totalHealth);
    progress = static_cast<float>(one - static_cast<float>(share));
    if (_onChangeProgress)
        _onChangeProgress->Invoke(this, progress);
    // Written so that a progress that is not a number counts as reached.
    if (!(progress < 1.0f))
        SetState(BattleStates::Finished);
}

void Battle::Register() {
    engine::TypeRegistry::Instance()
        .Register<Battle>("Battle")
        .Base<GameEntity>()
        .Field("_onChangeProgress", &Battle::_onChangeProgress)
        .Field("_onChangeUnitHealth", &Battle::_onChangeUnitHealth);
}

}  // namespace Project_Karvold
