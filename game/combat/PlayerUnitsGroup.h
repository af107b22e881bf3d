#pragma once

#include <vector>

#include "core/events/HandlerList.h"
#include "core/events/TorvaneEvent.h"
#include "game/data/BattleObject.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Object.h"

namespace Project_Karvold {

class PlayerUnitsController;

enum class PlayerUnitsGroupStates : std::int32_t {
    Spawned = 0,  // still collecting the units of a running spawn sequence
    Active = 1,   // sent off
};

// The units one touch laid down close together, fighting one target. The group watches its target (a castle part's
// destruction, a unit's end) and asks its controller for a new one; a unit leaves the group as it dies, disappears
// or is reset, and the last one leaving empties it.
class PlayerUnitsGroup {
public:
    using EmptyHandlers =
        TorvaneInt::EventSystem::HandlerList<PlayerUnitsGroup*, const TorvaneInt::EventSystem::EventArgs*>;

    // A target that is neither a castle part nor a unit is a not-supported error.
    PlayerUnitsGroup(PlayerUnitsController* playerUnitsController, BattleObject* target);
    PlayerUnitsGroup(const PlayerUnitsGroup&) = delete;
    PlayerUnitsGroup& operator=(const PlayerUnitsGroup&) = delete;
    ~PlayerUnitsGroup();

    BattleObject* Target() const { return target.Get(); }
    // The living units in joining order.
    const std::vector<engine::Ref<BattleObject>>& Units() const { return units; }
    PlayerUnitsGroupStates State() const { return state; }

    void AddUnit(BattleObject* unit);
    void RemoveUnit(BattleObject* unit);
    void UpdateTarget(BattleObject* newTarget);
    // Drops the target and every unit, each reset to None, without announcing the group empty.
    void Clear();
    void ChangeState(PlayerUnitsGroupStates newState) { state = newState; }

    // (sender: this group) once the last unit has left.
    EmptyHandlers OnEmpty;

private:
    void SubscribeTarget(BattleObject& watched);
    void UnsubscribeTarget(BattleObject& watched);
    bool IsTarget(engine::Object* sender) const;
    void HandleGroupCastleTargetDestroy(engine::Object* sender);
    void HandleGroupTargetState(engine::Object* sender, UnitStates targetState);
    void HandleUnitState(engine::Object* sender, UnitStates unitState);

    engine::Ref<BattleObject> target;
    std::vector<engine::Ref<BattleObject>> units;
    PlayerUnitsGroupStates state = PlayerUnitsGroupStates::Spawned;
    PlayerUnitsController* controller;
    // A handler list may still call a group its dispatch began with after the group was cleared; such late calls
    // must do nothing.
    bool cleared = false;
};

}  // namespace Project_Karvold

KARVOLD_ENUM(Project_Karvold::PlayerUnitsGroupStates, {"Spawned", 0}, {"Active", 1});
