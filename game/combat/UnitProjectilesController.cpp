/*
 * Hands projectiles out of a pool and puts them back when they arrive. Create finds the scene's
 * controller and passes the template to CreateProjectile, which subscribes to OnPosition and lists
 * the projectile as active. The arrival comes back through HandleProjectilePosition, which
 * unsubscribes, unlists and releases it. When the battle finishes the component disables itself,
 * and OnDeactivate does the same for everything still flying.
 */
#include "game/combat/UnitProjectilesController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

using PositionHandler = TorvaneInt::EventSystem::Handler<engine::Object*, const TorvaneInt::EventSystem::EventArgs*>;
using FinishHandler = TorvaneInt::EventSystem::CustomEvent::Handler;

engine::Ref<UnitProjectilesController> UnitProjectilesController::instance;

Projectile* UnitProjectilesController::Create(const Projectile& prefab) {
    // The Ref reads null once its controller is destroyed, so the first call after that searches
    // again.
    if (!instance) {
        instance = engine::FindFirst<UnitProjectilesController>();
        if (!instance)
            throw engine::NullReferenceError("There is no active UnitProjectilesController in the loaded scene.");
    }
    if (!instance->IsActiveAndEnabled())
        return nullptr;
    return &instance->CreateProjectile(prefab);
}

Projectile& UnitProjectilesController::CreateProjectile(const Projectile& prefab) {
    if (!_pool)
        throw engine::NullReferenceError("The UnitProjectilesController '" + name() + "' has no pool (_pool).");
    // Only the name reaches the pool, so two templates of one name cannot be told apart there.
    Projectile& projectile = _pool->Obtain(prefab.name());
    projectile.OnPosition.Subscribe(PositionHandler::Of<&UnitProjectilesController::HandleProjectilePosition>(this));
    activeProjectiles.emplace_back(&projectile);
    return projectile;
}

void UnitProjectilesController::HandleProjectilePosition(engine::Object* sender,
                                                         const TorvaneInt::EventSystem::EventArgs*) {
    auto* projectile = dynamic_cast<Projectile*>(sender);
    if (!projectile)
        return;
    projectile->OnPosition.Unsubscribe(PositionHandler::Of<&UnitProjectilesController::HandleProjectilePosition>(this));
    const auto it = std::find(activeProjectiles.begin(), activeProjectiles.end(), engine::Ref<Projectile>(projectile));
    // Only a listed projectile goes back to the pool, so a second report of the same arrival
    // cannot release it twice.
    if (it == activeProjectiles.end())
        return;
    activeProjectiles.erase(it);
    _pool->Release(projectile);
}

void UnitProjectilesController::OnActivate() {
    if (_onBattleFinish)
        _onBattleFinish->Subscribe(FinishHandler::Of<&UnitProjectilesController::HandleBattleFinish>(this));
}

void UnitProjectilesController::HandleBattleFinish(engine::Object*, const std::any&) {
    // Disabling leads to OnDeactivate, and Create returns null until the controller is enabled
    // again.
    SetEnabled(false);
}

void UnitProjectilesController::OnDeactivate() {
    // Taken off the list first: a pool whose release runs a handler that asks for a projectile must find none of
    // these still listed.
    std::vector<engine::Ref<Projectile>> flying;
    flying.swap(activeProjectiles);
    for (const engine::Ref<Projectile>& projectile : flying) {
        if (!projectile)
            continue;
        // Unsubscribed before the release, so nothing the pool does to the projectile can come
        // back into HandleProjectilePosition.
        projectile->OnPosition.Unsubscribe(
            PositionHandler::Of<&UnitProjectilesController::HandleProjectilePosition>(this));
        if (_pool)
            _pool->Release(projectile);
    }
    if (_onBattleFinish)
        _onBattleFinish->Unsubscribe(FinishHandler::Of<&UnitProjectilesController::HandleBattleFinish>(this));
}

void UnitProjectilesController::Register(engine::TypeRegistry& types) {
    types.Register<UnitProjectilesController>("UnitProjectilesController")
        .Field("_pool", &UnitProjectilesController::_pool)
        .Field("_onBattleFinish", &UnitProjectilesController::_onBattleFinish);
}

}  // namespace Project_Karvold
