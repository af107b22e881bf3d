/*
 * Launches an arrow for each blow and settles the damage when that arrow lands. DealDamage takes a
 * projectile from UnitProjectilesController, aims it at the target, subscribes to its OnPosition
 * and stores the pair in arrowTargets. HandleArrowPosition looks the pair up, drops it and, if the
 * landing is close enough, calls Hit. An entry and its subscription belong together, so Forget and
 * ForgetAll end both when an arrow is reused or the archer goes.
 */
#include "game/combat/UnitShoot.h"

#include <algorithm>

#include "game/combat/UnitProjectilesController.h"
#include "game/enemies/CastleDurability.h"
#include "game/units/UnitHealth.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

using PositionHandler = TorvaneInt::EventSystem::Handler<engine::Object*, const TorvaneInt::EventSystem::EventArgs*>;

void UnitShoot::DealDamage() {
    BattleObject* target = Target();
    if (!target)
        return;
    if (!_prefab)
        throw engine::NullReferenceError("The archer '" + name() + "' has no arrow template (_prefab).");
    Projectile* projectile = UnitProjectilesController::Create(*_prefab);
    if (!projectile)
        return;
    auto* arrow = dynamic_cast<Arrow*>(projectile);
    if (!arrow)
        throw engine::InvalidCastError("The template '" + _prefab->name() + "' of the archer '" + name() +
                                       "' is not an Arrow.");
    // A pooled arrow can come back while this archer still waits for its earlier flight.
    Forget(*arrow);
    const engine::Transform& point = _projectilePoint ? *_projectilePoint : transform();
    arrow->Construct(point.position(), target);
    arrow->OnPosition.Subscribe(PositionHandler::Of<&UnitShoot::HandleArrowPosition>(this));
    // The target is held by Ref, so one destroyed during the flight reads null on landing.
    arrowTargets.emplace_back(arrow, target);
}

void UnitShoot::Forget(Arrow& arrow) {
    const auto it = std::find_if(arrowTargets.begin(), arrowTargets.end(),
                                 [&](const ArrowTarget& entry) { return entry.first.Get() == &arrow; });
    if (it == arrowTargets.end())
        return;
    arrow.OnPosition.Unsubscribe(PositionHandler::Of<&UnitShoot::HandleArrowPosition>(this));
    arrowTargets.erase(it);
}

void UnitShoot::ForgetAll() {
    for (const ArrowTarget& entry : arrowTargets)
        if (Arrow* arrow = entry.first.Get())
            arrow->OnPosition.Unsubscribe(PositionHandler::Of<&UnitShoot::HandleArrowPosition>(this));
    arrowTargets.clear();
}

void UnitShoot::OnDeactivate() {
    ForgetAll();
}

// The arrows outlive the archer in the pool, and must not call it afterwards.
void UnitShoot::OnDestroyed() {
    ForgetAll();
}

void UnitShoot::HandleArrowPosition(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
    auto* arrow = dynamic_cast<Arrow*>(sender);
    if (!arrow)
        return;
    const auto it = std::find_if(arrowTargets.begin(), arrowTargets.end(),
                                 [&](const ArrowTarget& entry) { return entry.first.Get() == arrow; });
    arrow->OnPosition.Unsubscribe(PositionHandler::Of<&UnitShoot::HandleArrowPosition>(this));
    if (it == arrowTargets.end())
        return;
    BattleObject* target = it->second.Get();
    // The entry goes before Hit runs: should the hit end in this archer being deactivated,
    // ForgetAll clears the list, and no iterator into it is still in use.
    arrowTargets.erase(it);
    if (!target || !target->sceneObject().IsActiveInTree())
        return;
    // Measured to where the target is now, not to where it stood at launch: with an area of 0.25,
    // a target 0.3 from the landing point is missed and one at exactly 0.25 is hit.
    if (engine::Vector3::Distance(arrow->transform().position(), target->transform().position()) >
        _projectileDamageArea)
        return;
    if (!Hit(*target))
        return;
    OnDealDamage.Invoke(this, nullptr);
}

bool UnitShoot::Hit(BattleObject& target) {
    if (UnitHealth* health = target.GetComponent<UnitHealth>()) {
        // The cast drops any fraction, so 0.6 health left would count as 0, as in
        // StageTargets::InPlay.
        if (static_cast<int>(health->Current()) <= 0)
            return false;
        health->Subtract(this, Damage());
        return true;
    }
    // Reached only by targets without UnitHealth; one that has it, even fallen, is not tried as a
    // castle part.
    CastleDurability* part = target.GetComponent<CastleDurability>();
    if (!part || static_cast<int>(part->Durability()) <= 0)
        return false;
    part->Reduce();
    return true;
}

void UnitShoot::Register(engine::TypeRegistry& types) {
    types.Register<UnitShoot>("UnitShoot")
        .Base<UnitAttack>()
        .Field("_prefab", &UnitShoot::_prefab)
        .Field("_projectileDamageArea", &UnitShoot::_projectileDamageArea)
        .Field("_projectilePoint", &UnitShoot::_projectilePoint);
}

}  // namespace Project_Karvold
