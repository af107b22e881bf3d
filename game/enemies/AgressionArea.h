#pragma once

#include <vector>

#include "core/events/HandlerList.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Project_Karvold {

class UnitStateMachine;

// A trigger volume that tracks the opposing units inside it, in order of arrival. A tracked unit leaves the list
// when it walks out, or at once when it disappears, dies or hides. Put it on the object of the trigger collider.
class AgressionArea : public engine::Component {
public:
    AgressionArea() { TakePart(engine::phases::kVolumeEnter | engine::phases::kVolumeLeave); }
    ~AgressionArea() override;

    // A unit destroyed while tracked reads null here.
    const std::vector<engine::Ref<UnitStateMachine>>& Targets() const { return targets; }

    // Tracks a unit that did not enter the volume, without checking for a duplicate and without OnAddTarget.
    void AddNotEntered(UnitStateMachine* unit);

    // (sender: the area, the unit) after a unit that entered was added.
    TorvaneInt::EventSystem::HandlerList<engine::Object*, UnitStateMachine*> OnAddTarget;
    // (sender: the area, the unit) after a removal, also of a unit that was not tracked.
    TorvaneInt::EventSystem::HandlerList<engine::Object*, UnitStateMachine*> OnRemoveTarget;

    void OnVolumeEnter(engine::Volume& other) override;
    void OnVolumeLeave(engine::Volume& other) override;

    static void Register(engine::TypeRegistry& types);

private:
    void Add(UnitStateMachine* unit);
    void Remove(UnitStateMachine* unit);
    bool IsOpponent(const UnitStateMachine& unit) const;
    bool IsTracked(const UnitStateMachine* unit) const;
    void HandleUnitState(engine::Object* sender, UnitStates state);

    Owners _owner = Owners::AI;
    std::vector<engine::Ref<UnitStateMachine>> targets;
    std::vector<UnitStates> supportedStates{UnitStates::Disappear, UnitStates::Dead, UnitStates::Hide};
};

}  // namespace Project_Karvold
