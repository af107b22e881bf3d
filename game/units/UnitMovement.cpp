/*
 * Moves a unit with its navigation agent. SetDestination stores the goal and hands it to the
 * agent, and the state machine's change to Walk then releases the agent. Each fixed step refreshes
 * the goal when it is a unit and tests for arrival, which stops the agent and fires OnPosition
 * once. Castle parts with a solid collider are measured from their surface, since their centre may
 * be out of reach. The flag onPosition guards all this: false from a new destination until
 * arrival.
 */
#include "game/units/UnitMovement.h"

#include <algorithm>
#include <cmath>

#include "game/units/UnitAttack.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavAgent.h"
#include "platform/engine/physics/Volume.h"

namespace Project_Karvold {

using StateHandler = TorvaneInt::EventSystem::Handler<engine::Object*, UnitStates>;

namespace {

// What a unit walks into when it is sent at a castle part; a part without one is walked to as a point.
engine::Volume* SolidColliderOf(const BattleObject& target) {
    if (!target.GetComponent<CastleComponent>())
        return nullptr;
    // Triggers do not block a unit, and a volume outside the world is no use for the distance
    // queries made later.
    for (engine::Volume* volume : target.sceneObject().GetComponents<engine::Volume>())
        if (!volume->isTrigger() && volume->IsInWorld())
            return volume;
    return nullptr;
}

// A path that ends this near (across the ground) to where it was asked to go ends there.
constexpr float kSamePlace = 0.01f;

float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The level direction from `from` towards `to`, or none when one stands above the other.
engine::Vector3 AcrossFrom(engine::Vector3 from, engine::Vector3 to) {
    // The zero check avoids dividing by zero when both points share the same x and z.
    const float apart = HorizontalDistance(from, to);
    return apart > 0 ? engine::Vector3{(to.x - from.x) / apart, 0, (to.z - from.z) / apart} : engine::Vector3{};
}

std::optional<float> DistanceTo(const engine::Volume& body, engine::Vector3 point) {
    const std::optional<engine::Vector3> nearest = body.ClosestPoint(point);
    if (!nearest)
        return std::nullopt;
    return engine::Vector3::Distance(point, *nearest);
}

}  // namespace

void UnitMovement::Cache() {
    agent.Get();
    stateMachine.Get();
}

void UnitMovement::OnActivate() {
    Cache();
    stateMachine->OnChange.Subscribe(StateHandler::Of<&UnitMovement::HandleState>(this));
}

void UnitMovement::OnDeactivate() {
    // With onPosition true the fixed step has nothing to do until a new destination is set after
    // the next activation.
    onPosition = true;
    target = nullptr;
    targetUnit = nullptr;
    targetBody = nullptr;
    destination.reset();
    if (UnitStateMachine* heard = stateMachine.IfHeld())
        heard->OnChange.Unsubscribe(StateHandler::Of<&UnitMovement::HandleState>(this));
}

void UnitMovement::TurnTo(engine::Vector3 point) {
    engine::Transform& t = transform();
    // Using the unit's own height keeps it upright when the point lies higher or lower.
    t.LookAt({point.x, t.position().y, point.z});
}

void UnitMovement::WalkTo(engine::Vector3 point, float stoppingDistance) {
    destination = point;
    // The agent's settings are read, changed and written back whole, so that radius and the rest
    // stay as they were.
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
    targetBody = nullptr;
    updatePositionCounter = 0;
    WalkTo(point, DEFAULT_STOPPING_DISTANCE);
}

void UnitMovement::SetDestination(BattleObject* targetObject) {
    const bool isUnit = targetObject && targetObject->GetComponent<UnitComponent>() != nullptr;
    // UnitAttack is required only against a unit, so a unit without one can still be sent to a
    // castle part. A null target counts as no unit here and is refused by the overload called
    // next.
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
    // A target with a state machine is followed by its position, so a collider is looked for only
    // on the others.
    targetBody = targetUnit ? nullptr : SolidColliderOf(*targetObject);
    updatePositionCounter = 0;
    onPosition = false;
    const engine::Volume* body = targetBody.Get();
    WalkTo(body ? StandBeside(*body, stopppinDistance) : targetObject->transform().position(), stopppinDistance);
}

// Units sent together each make for the part's surface nearest to themselves, so they spread along it instead of
// queuing for one point.
engine::Vector3 UnitMovement::StandBeside(const engine::Volume& part, float stoppingDistance) {
    const float radius = agent->params().radius;
    const engine::Vector3 at = transform().position();
    // If the collider gives no nearest point, the part's own position stands in for it.
    const engine::Vector3 nearest = part.ClosestPoint(at).value_or(part.transform().position());
    // The agent's position is its centre, so it is set back by its radius towards the unit. From
    // directly above or below there is no level direction, and the point stays on the surface.
    const engine::Vector3 touching = nearest + AcrossFrom(nearest, at) * radius;
    engine::Vector3 stand = touching;
    engine::NavPath path;
    if (agent->CalculatePath(touching, path) && !path.corners.empty()) {
        // The mesh is carved around a part wider than a unit is round, so the ground may end short of touching it.
        // The unit then stands a radius clear of where the ground ends, since the crowd brakes for that edge and
        // would stop short of a stand right on it; within the stopping distance of that stand it has arrived.
        const engine::Vector3 edge = path.corners.back();
        const bool carved = HorizontalDistance(edge, touching) > kSamePlace;
        stand = carved ? edge + AcrossFrom(nearest, edge) * radius : edge;
    }
    // The reach is measured from the surface to the stand, plus the stopping distance. On level
    // ground with radius 0.5 and stopping distance 0.1, a stand touching the part gives 0.6; if
    // the ground ends 0.8 away, the stand is at 1.3 and the reach 1.4. The radius is the lower
    // limit, and also the value used when no distance can be measured.
    targetBodyReach = stoppingDistance + std::max(radius, DistanceTo(part, stand).value_or(radius));
    return stand;
}

void UnitMovement::HandleState(engine::Object*, UnitStates state) {
    UpdateMovement(state);
}

void UnitMovement::UpdateMovement(UnitStates state) {
    if (state != UnitStates::Walk) {
        // After an arrival the agent is already stopped, so going from Walk to Fight then keeps
        // the target and the destination. Only a walk that is broken off drops them, and it needs
        // a new SetDestination before the next Walk.
        if (agent->isStopped())
            return;
        target = nullptr;
        targetBody = nullptr;
        destination.reset();
        agent->SetIsStopped(true);
        return;
    }
    // An agent already under way takes up a new destination without a state change.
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
        // A moving unit is followed on every third step, as each update gives the agent a new
        // destination. The count starts at 0, so the first update comes on the third step.
        if (++updatePositionCounter >= UPDATES_BETWEEN_DESTINATION_UPDATE) {
            updatePositionCounter = 0;
            destination = unit->transform().position();
            agent->SetDestination(*destination);
            TurnTo(*destination);
        }
    }
    if (!onPosition && IsComplete()) {
        // The flag and the stop come before the event, so a listener may set a new destination and
        // switch to Walk from inside it. Done afterwards, they would cancel that new walk.
        onPosition = true;
        agent->SetIsStopped(true);
        OnPosition.Invoke(this, nullptr);
    }
}

bool UnitMovement::IsComplete() const {
    if (!destination)
        return false;
    const BattleObject* t = target.Get();
    if (const engine::Volume* body = targetBody.Get(); t && body) {
        // A distance that cannot be measured counts as not arrived, so the unit keeps walking.
        const std::optional<float> distance = DistanceTo(*body, transform().position());
        return distance && *distance <= targetBodyReach;
    }
    // The target's present position is used while it exists, because the stored destination can
    // lag behind a moving unit. Once the target is gone, the unit finishes the walk to the last
    // destination.
    return IsComplete(t ? t->transform().position() : *destination);
}

bool UnitMovement::IsComplete(engine::Vector3 point) const {
    return engine::Vector3::Distance(transform().position(), point) <= agent->stoppingDistance();
}

bool UnitMovement::WithinReach(engine::Vector3 point) {
    engine::NavPath path;
    agent->CalculatePath(point, path);
    // A partial path, which ends short of the point, does not count.
    return path.status == engine::PathStatus::Complete;
}

bool UnitMovement::WithinReach(BattleObject* obj) {
    if (!obj)
        throw engine::ArgumentNullError("obj");
    // A complete path is not enough: the object itself must also report that it can be reached.
    return WithinReach(obj->transform().position()) && obj->Reachable();
}

void UnitMovement::Register(engine::TypeRegistry& types) {
    types.Register<UnitMovement>("UnitMovement");
}

}  // namespace Project_Karvold
