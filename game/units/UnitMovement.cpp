#include "game/units/UnitMovement.h"

#include "game/units/UnitAttack.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavAgent.h"

namespace Project_Karvold {

using StateHandler = TorvaneInt::EventSystem::Handler<engine::Object*, UnitStates>;

void UnitMovement::Cache() {
    agent.Get();
    stateMachine.Get();
}

void UnitMovement::OnActivate() {
    Cache();
    stateMachine->OnChange.Subscribe(StateHandler::Of<&UnitMovement::HandleState>(this));
}

void UnitMovement::OnDeactivate() {
    onPosition = true;
    target = nullptr;
    targetUnit = nullptr;
    destination.reset();
    if (UnitStateMachine* heard = stateMachine.IfHeld())
        heard->OnChange.Unsubscribe(StateHandler::Of<&UnitMovement::HandleState>(this));
}

void UnitMovement::TurnTo(engine::Vector3 point) {
    engine::Transform& t = transform();
    t.LookAt({point.x, t.position().y, point.z});
}

void UnitMovement::WalkTo(engine::Vector3 point, float stoppingDistance) {
    destination = point;
    engine::AgentParams settings = agent->params();
    settings.stoppingDistance = stoppingDistance;
    agent->SetParams(settings);
    agent->SetDestination(point);
    TurnTo(point);
}

void UnitMovement::SetDestination(engine::Vector3 point) {
    if (!IsEnabled())
        throw engine::OperationCancelledError("Unit Movement component '" + name() +
                                              "' is disabled, but you trying to set distination to it!");
    Cache();
    onPosition = false;
    target = nullptr;
    targetUnit = nullptr;
    updatePositionCounter = 0;
    WalkTo(point, DEFAULT_STOPPING_DISTANCE);
}

void UnitMovement::SetDestination(BattleObject* targetObject) {
    const bool isUnit = targetObject && targetObject->GetComponent<UnitComponent>() != nullptr;
    const float stopping = isUnit ? RequireSibling<UnitAttack>(*this, "UnitAttack").Range() : DEFAULT_STOPPING_DISTANCE;
    SetDestination(targetObject, stopping);
}

void UnitMovement::SetDestination(BattleObject* targetObject, float stopppinDistance) {
    if (!IsEnabled())
        throw engine::OperationCancelledError("Unit Movement component '" + name() +
                                              "' is disabled, but you trying to set distination (by target) to it!");
    if (!targetObject)
        throw engine::ArgumentNullError("target");
    if (!targetObject->sceneObject().IsActiveInTree())
        throw engine::NotSupportedError("The target '" + targetObject->name() +
                                        "' is inactive, but you still trying to set it as destination. This is "
                                        "not supported.");
    Cache();
    target = targetObject;
    targetUnit = targetObject->GetComponent<UnitStateMachine>();
    updatePositionCounter = 0;
    onPosition = false;
    WalkTo(targetObject->transform().position(), stopppinDistance);
}

void UnitMovement::HandleState(engine::Object*, UnitStates state) {
    UpdateMovement(state);
}

void UnitMovement::UpdateMovement(UnitStates state) {
    if (state != UnitStates::Walk) {
        if (agent->isStopped())
            return;
        target = nullptr;
        destination.reset();
        agent->SetIsStopped(true);
        return;
    }
    if (!agent->isStopped())
        return;
    if (!destination)
        throw engine::OperationCancelledError("Call 'SetDestination' method before change unit state!");
    agent->SetIsStopped(false);
}

void UnitMovement::OnFixedStep(const engine::Frame& /*frame*/) {
    if (UnitStateMachine* unit = targetUnit.Get()) {
        if (onPosition)
            return;
        if (++updatePositionCounter >= UPDATES_BETWEEN_DESTINATION_UPDATE) {
            updatePositionCounter = 0;
            destination = unit->transform().position();
            agent->SetDestination(*destination);
            TurnTo(*destination);
        }
    }
    if (!onPosition && IsComplete()) {
        onPosition = true;
        agent->SetIsStopped(true);
        OnPosition.Invoke(this, nullptr);
    }
}

bool UnitMovement::IsComplete() const {
    if (!destination)
        return false;
    const BattleObject* t = target.Get();
    return IsComplete(t ? t->transform().position() : *destination);
}

bool UnitMovement::IsComplete(engine::Vector3 point) const {
    return engine::Vector3::Distance(transform().position(), point) <= agent->stoppingDistance();
}

bool UnitMovement::WithinReach(engine::Vector3 point) {
    engine::NavPath path;
    agent->CalculatePath(point, path);
    return path.status == engine::PathStatus::Complete;
}

bool UnitMovement::WithinReach(BattleObject* obj) {
    if (!obj)
        throw engine::ArgumentNullError("obj");
    return WithinReach(obj->transform().position()) && obj->Reachable();
}

void UnitMovement::Register(engine::TypeRegistry& types) {
    types.Register<UnitMovement>("UnitMovement");
}

}  // namespace Project_Karvold
