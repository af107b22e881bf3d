#include "game/enemies/CastleCollider.h"

#include "game/data/BattleObject.h"
#include "game/data/UnitInfo.h"
#include "game/units/UnitHealth.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace Project_Karvold {

void CastleCollider::OnCollisionEnter(engine::Collider& other) {
    // A collision names the moving body: a unit whose collider sits on a child is still the unit.
    const engine::Rigidbody* body = other.attachedRigidbody();
    engine::GameObject& colliding = body ? body->gameObject() : other.gameObject();
    UnitInfo* unit = colliding.GetComponent<UnitInfo>();
    if (!unit)
        return;
    const BattleObject* battleObject = unit->GetComponent<BattleObject>();
    if (!battleObject || battleObject->Owner() != Owners::Player)
        return;
    UnitHealth* health = unit->GetComponent<UnitHealth>();
    if (!health || static_cast<int>(health->Current()) <= 0)
        return;
    OnPlayerUnitCollision.Invoke(unit);
}

void CastleCollider::Register() {
    engine::TypeRegistry::Instance().Register<CastleCollider>("CastleCollider");
}

}  // namespace Project_Karvold
