#pragma once

#include <any>
#include <cstddef>
#include <vector>

#include "core/events/Channels.h"
#include "core/events/TorvaneEvent.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectilesPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Project_Karvold {

// Owns the projectiles in flight (a component of the game scene): hands them out of the arrow pool and takes each back
// on arrival. Enabled by the battle flow while a battle is shown; it disables itself when the battle finishes, and
// disabling it returns every projectile in flight to the pool unresolved.
class UnitProjectilesController : public engine::Component {
public:
    // A projectile of the template from the scene's controller (the first active one, found once), in flight until it
    // arrives. Null while that controller is disabled: no arrow flies once the battle is over. Without a controller
    // in the scene, a NullReferenceError.
    static Projectile* Create(const Projectile& prefab);

    std::size_t ActiveCount() const { return activeProjectiles.size(); }

    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    Projectile& CreateProjectile(const Projectile& prefab);
    void HandleProjectilePosition(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);
    void HandleBattleFinish(engine::Object* sender, const std::any& result);

    static engine::Ref<UnitProjectilesController> instance;

    engine::Ref<ProjectilesPool> _pool;
    TorvaneInt::EventSystem::CustomEvent* _onBattleFinish = nullptr;
    std::vector<engine::Ref<Projectile>> activeProjectiles;
};

}  // namespace Project_Karvold
