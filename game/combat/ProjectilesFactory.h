/*
 * Narrows the general object factory to Projectile by forwarding Create unchanged, which gives
 * ProjectilesPoolConfig a member to name as CREATE.
 */
#pragma once

#include "game/battle/ObjectFactory.h"
#include "game/combat/Projectile.h"

namespace Project_Karvold {

// Makes the arrow pool's clones.
class ProjectilesFactory : public ObjectFactory<Projectile> {
public:
    Projectile& Create(engine::Transform& parent, const Projectile& prefab) const {
        return ObjectFactory<Projectile>::Create(parent, prefab);
    }
};

}  // namespace Project_Karvold
