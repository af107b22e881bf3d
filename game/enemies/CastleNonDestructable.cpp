/*
 * Ties a castle part's disappearance to another part instead of to hits. While active it listens
 * to the target's OnObjectDestroy, then deactivates itself and raises its own. A target may itself
 * be such a part, so the disappearance can pass along a chain.
 */
#include "game/enemies/CastleNonDestructable.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

using DestroyHandler = TorvaneInt::EventSystem::Handler<engine::Object*>;

TorvaneInt::SmartVariables::eint CastleNonDestructable::Durability() {
    return CastleDurability::Durability();
}

// With no change made and no event raised, durability never reaches 0; listeners learn of this
// part's end from OnObjectDestroy alone.
void CastleNonDestructable::Reduce() {}

// Listening only while active, like every other hearer: a part deactivated and activated again still disappears
// with its target.
void CastleNonDestructable::OnActivate() {
    if (CastleDurability* target = _target.Get())
        target->OnObjectDestroy.Subscribe(DestroyHandler::Of<&CastleNonDestructable::HandleTargetDestroy>(this));
}

void CastleNonDestructable::OnDeactivate() {
    // The target may be unset or already destroyed.
    if (CastleDurability* target = _target.Get())
        target->OnObjectDestroy.Unsubscribe(DestroyHandler::Of<&CastleNonDestructable::HandleTargetDestroy>(this));
}

void CastleNonDestructable::HandleTargetDestroy(engine::Object*) {
    sceneObject().SetActive(false);
    OnObjectDestroy.Invoke(this);
}

void CastleNonDestructable::Register(engine::TypeRegistry& types) {
    types.Register<CastleNonDestructable>("CastleNonDestructable")
        .Base<CastleDurability>()
        .Field("_target", &CastleNonDestructable::_target);
}

}  // namespace Project_Karvold
