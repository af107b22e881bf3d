/*
 * Filters physical contacts down to player units with health left and passes each one on through
 * OnPlayerUnitCollision. Nothing here remembers earlier contacts, so a unit is reported again for
 * every contact that passes the tests.
 */
#include "game/enemies/CastleCollider.h"

#include "game/data/BattleObject.h"
#include "game/data/UnitInfo.h"
#include "game/units/UnitHealth.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/MovingBody.h"
#include "platform/engine/physics/Volume.h"

namespace Project_Karvold {

void CastleCollider::OnContact(engine::Volume& other) {
    // A collision names the moving body: a unit whose collider sits on a child is still the unit.
    const engine::MovingBody* body = other.attachedMovingBody();
    engine::SceneObject& colliding = body ? body->sceneObject() : other.sceneObject();
    UnitInfo* unit = colliding.GetComponent<UnitInfo>();
    if (!unit)
        return;
    // Owner and health are looked up on the object that holds the UnitInfo; if either component is
    // absent, the contact is ignored.
    const BattleObject* battleObject = unit->GetComponent<BattleObject>();
    if (!battleObject || battleObject->Owner() != Owners::Player)
        return;
    UnitHealth* health = unit->GetComponent<UnitHealth>();
    if (!health || static_cast<int>(health->Current()) <= 0)
        return;
    OnPlayerUnitCollision.Invoke(unit);
}

void CastleCollider::Register(engine::TypeRegistry& types) {
    types.Register<CastleCollider>("CastleCollider");
}

}  // namespace Project_Karvold
