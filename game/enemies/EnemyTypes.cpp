#include "game/enemies/EnemyTypes.h"

#include "game/enemies/AgressionArea.h"
#include "game/enemies/CastleCollider.h"
#include "game/enemies/CastleDownscale.h"
#include "game/enemies/CastleDurability.h"
#include "game/enemies/CastleNonDestructable.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/MovableObject.h"
#include "game/enemies/StageAgressionAreas.h"

namespace Project_Karvold {

void RegisterEnemyTypes(engine::TypeRegistry& types) {
    // A derived part is read as its base plus its own fields, so the base goes first.
    CastleDurability::Register(types);
    CastleNonDestructable::Register(types);
    CastleCollider::Register(types);
    CastleDownscale::Register(types);
    MovableObject::Register(types);
    AgressionArea::Register(types);
    StageAgressionAreas::Register(types);
    Enemy::Register(types);
}

}  // namespace Project_Karvold
