/*
 * Holds a soldier in place on a castle part and lowers it as the part loses durability. Activation
 * records the position, switches navigation and movement off and subscribes to the part. Each hit
 * then goes through MoveDown, and the one that reaches zero switches both back on and ends the
 * subscription. A soldier without a standing part skips all of this.
 */
#include "game/enemies/Enemy.h"

#include "game/enemies/AgressionArea.h"
#include "game/enemies/CastleDurability.h"
#include "game/units/Sibling.h"
#include "game/units/UnitMovement.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavAgent.h"

namespace Project_Karvold {

using DurabilityHandler = TorvaneInt::EventSystem::Handler<int>;

engine::Vector3 Enemy::StartPoint() {
    if (!startPoint)
        startPoint = transform().position();
    return *startPoint;
}

void Enemy::CacheNavigation() {
    if (!agent)
        agent = &RequireSibling<engine::NavAgent>(*this, "NavAgent");
    if (!movement)
        movement = &RequireSibling<UnitMovement>(*this, "UnitMovement");
}

void Enemy::OnActivate() {
    initialPosition = transform().position();
    // Replaces any earlier value, so StartPoint refers to the place of the latest activation.
    startPoint = *initialPosition;
    CastleDurability* part = _castleObject.Get();
    // The change to free is one-way: a soldier whose part already fell stays free when activated again.
    if (!part || static_cast<int>(part->Durability()) <= 0)
        return;
    // Must come before the subscription, as HandleDurabilityChange uses both pointers without
    // checking them.
    CacheNavigation();
    agent->SetEnabled(false);
    movement->SetEnabled(false);
    part->OnDurabilityChange.Subscribe(DurabilityHandler::Of<&Enemy::HandleDurabilityChange>(this));
    isSubscribed = true;
}

void Enemy::OnDeactivate() {
    if (CastleDurability* part = _castleObject.Get(); part && isSubscribed)
        part->OnDurabilityChange.Unsubscribe(DurabilityHandler::Of<&Enemy::HandleDurabilityChange>(this));
}

void Enemy::HandleDurabilityChange(int durability) {
    // Moves first, so on the last hit the soldier is at its final height before the agent is
    // enabled.
    MoveDown(static_cast<float>(durability) / static_cast<float>(_castleObject->MaxDurability()));
    if (durability > 0)
        return;
    agent->SetEnabled(true);
    movement->SetEnabled(true);
    if (isSubscribed) {
        isSubscribed = false;
        _castleObject->OnDurabilityChange.Unsubscribe(DurabilityHandler::Of<&Enemy::HandleDurabilityChange>(this));
    }
}

void Enemy::MoveDown(float percent) {
    const engine::Vector3 at = transform().position();
    // Scales the recorded height, not the current one, so hits do not compound: from a height of
    // 5, 7 of 10 points give 3.5, 6 give 3 and 0 gives 0.
    const engine::Vector3 down{at.x, initialPosition->y * percent, at.z};
    transform().SetPosition(down);
    // The start point sinks along, so it stays at the height where the soldier now stands.
    startPoint = down;
}

void Enemy::Register(engine::TypeRegistry& types) {
    types.Register<Enemy>("Enemy")
        .Field("_agressionArea", &Enemy::_agressionArea)
        .Field("_isAgressive", &Enemy::_isAgressive)
        .Field("_castleObject", &Enemy::_castleObject)
        .Field("_includeInProgress", &Enemy::_includeInProgress)
        .Field("_isOnTheGround", &Enemy::_isOnTheGround);
}

}  // namespace Project_Karvold
