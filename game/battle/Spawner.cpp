/*
 * Moves units between the pool and the battlefield and keeps the list of those in play. Spawn
 * takes a unit from the pool, prepares it, subscribes to its state changes and lists it; when the
 * unit reports a state in supportedState, HandleStateChange unlists it and hands it back. Clear
 * does the same for the whole list at once. Construct has to come first, since Spawn throws
 * without a pool.
 */
#include "game/battle/Spawner.h"

#include <algorithm>
#include <any>

#include "game/battle/UnitPool.h"
#include "game/data/PlayerSelectedUnit.h"
#include "game/units/Sibling.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavAgent.h"

namespace Project_Karvold {

using StateHandler = TorvaneInt::EventSystem::Handler<engine::Object*, UnitStates>;

void Spawner::Construct(engine::Ref<UnitPool> unitPool) {
    if (!unitPool)
        throw engine::ArgumentNullError("unitPool");
    pool = unitPool;
    // Units of an earlier battle are the pool's already; hearing them again would return them twice.
    for (const engine::Ref<UnitStateMachine>& unit : units)
        if (unit)
            unit->OnChange.Unsubscribe(StateHandler::Of<&Spawner::HandleStateChange>(this));
    units.clear();
}

void Spawner::Spawn(engine::Vector3 position) {
    if (!pool)
        throw engine::ArgumentNullError("unitPool");
    UnitInfo& unit = pool->Obtain(_selectedUnit->Current());
    RequireSibling<engine::NavAgent>(unit, "NavAgent").Warp(position);
    RequireSibling<UnitHealth>(unit, "UnitHealth").Restore(this);
    UnitStateMachine& stateMachine = RequireSibling<UnitStateMachine>(unit, "UnitStateMachine");
    // Subscribed after the warp and the restore, so a state change raised by either is not heard
    // here. The unit is listed before it is announced, so a handler that asks Units() finds it
    // included.
    stateMachine.OnChange.Subscribe(StateHandler::Of<&Spawner::HandleStateChange>(this));
    units.emplace_back(&stateMachine);
    if (_onUnitSpawn)
        _onUnitSpawn->Invoke(this, std::any(&unit));
}

void Spawner::HandleStateChange(engine::Object* sender, UnitStates state) {
    if (std::find(supportedState.begin(), supportedState.end(), state) == supportedState.end())
        return;
    auto* unit = dynamic_cast<UnitStateMachine*>(sender);
    if (!unit)
        throw engine::InvalidCastError();
    // Forgotten first: the release deactivates the unit, and a state change raised by that would
    // otherwise come back here and return it again.
    Forget(*unit);
    Return(*unit);
}

void Spawner::Forget(UnitStateMachine& unit) {
    unit.OnChange.Unsubscribe(StateHandler::Of<&Spawner::HandleStateChange>(this));
    const auto it = std::find(units.begin(), units.end(), engine::Ref<UnitStateMachine>(&unit));
    // The unit may be missing while Clear works through the list it has taken.
    if (it != units.end())
        units.erase(it);
}

void Spawner::Return(UnitStateMachine& unit) {
    if (pool)
        pool->Release(unit.GetComponent<UnitInfo>());
}

void Spawner::Clear() {
    // Taken first: a unit's deactivation handlers may change the list while the units go back.
    const std::vector<engine::Ref<UnitStateMachine>> tracked = std::move(units);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    units.clear();
    for (const engine::Ref<UnitStateMachine>& unit : tracked) {
        if (!unit)
            continue;
        unit->OnChange.Unsubscribe(StateHandler::Of<&Spawner::HandleStateChange>(this));
        Return(*unit);
    }
}

std::vector<UnitStateMachine*> Spawner::Units() const {
    std::vector<UnitStateMachine*> alive;
    // A unit destroyed elsewhere is skipped, though its entry stays until Construct or Clear
    // empties the list.
    for (const engine::Ref<UnitStateMachine>& unit : units)
        if (unit)
            alive.push_back(unit.Get());
    return alive;
}

void Spawner::Register(engine::TypeRegistry& types) {
    types.Register<Spawner>("Spawner")
        .Base<GameEntity>()
        .Field("_onUnitSpawn", &Spawner::_onUnitSpawn)
        .Required()
        .Field("_selectedUnit", &Spawner::_selectedUnit)
        .Required();
}

}  // namespace Project_Karvold
