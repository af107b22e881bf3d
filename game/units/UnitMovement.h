#pragma once

#include <optional>

#include "core/events/HandlerList.h"
#include "core/events/TorvaneEvent.h"
#include "game/data/BattleObject.h"
#include "game/data/GameEnums.h"
#include "game/data/MarkerComponents.h"
#include "game/units/Sibling.h"
#include "platform/engine/Math.h"

namespace engine {
class NavAgent;
class Volume;
}  // namespace engine

namespace Project_Karvold {

class UnitStateMachine;

// Walks the unit over the navigation mesh to a point or a battle object, driven by the unit's state, and
// announces its arrival once.
class UnitMovement : public UnitComponent {
public:
    UnitMovement() { TakePart(engine::phases::kFixedStep); }
    static constexpr float DEFAULT_STOPPING_DISTANCE = 0.1f;
    static constexpr int UPDATES_BETWEEN_DESTINATION_UPDATE = 3;

    // None of these starts walking: the caller then sets the unit's state to Walk.
    void SetDestination(engine::Vector3 point);
    // Stops at this unit's attack range from a unit, at the default distance from anything else.
    void SetDestination(BattleObject* target);
    // A castle part with a solid collider is walked to beside the point of that collider nearest to this unit, and
    // reached once the unit is within the stopping distance plus its agent's radius of the collider (farther where
    // the ground is carved wider around the part: within the stopping distance of where the unit can stand). Any
    // other target is reached within the stopping distance of its position.
    void SetDestination(BattleObject* target, float stopppinDistance);

    // True when the agent can compute a complete path to the point.
    bool WithinReach(engine::Vector3 point);
    bool WithinReach(BattleObject* obj);
    // True when the unit is within the agent's stopping distance of the point. Needs the agent, not an enabled unit.
    bool IsComplete(engine::Vector3 point) const;

    const std::optional<engine::Vector3>& Destination() const { return destination; }

    TorvaneInt::EventSystem::HandlerList<engine::Object*, const TorvaneInt::EventSystem::EventArgs*> OnPosition;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFixedStep(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    // Looks up every sibling at once, so that a unit built without one fails as it is enabled.
    void Cache();
    void HandleState(engine::Object* sender, UnitStates state);
    void UpdateMovement(UnitStates state);
    void WalkTo(engine::Vector3 point, float stoppingDistance);
    void TurnTo(engine::Vector3 point);
    // Sets targetBodyReach on the way.
    engine::Vector3 StandBeside(const engine::Volume& part, float stoppingDistance);
    bool IsComplete() const;

    Sibling<engine::NavAgent> agent{*this, "NavAgent"};
    Sibling<UnitStateMachine> stateMachine{*this, "UnitStateMachine"};
    bool onPosition = true;
    engine::Ref<BattleObject> target;
    engine::Ref<UnitStateMachine> targetUnit;
    engine::Ref<engine::Volume> targetBody;  // a castle part's collider, while walking to that part
    float targetBodyReach = 0;               // how near the collider's surface counts as arrived
    int updatePositionCounter = 0;
    std::optional<engine::Vector3> destination;
};

}  // namespace Project_Karvold
