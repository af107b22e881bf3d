/*
 * Aims an arrow once, at the point where its target stands at launch, and keeps the target for
 * whoever asks later.
 */
#include "game/combat/Arrow.h"

#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void Arrow::Construct(engine::Vector3 from, BattleObject* targetObject) {
    if (!targetObject)
        throw engine::ArgumentNullError("target");
    target = targetObject;
    SetPosition(from, targetObject->transform().position());
}

void Arrow::Register(engine::TypeRegistry& types) {
    types.Register<Arrow>("Arrow").Base<Projectile>();
}

}  // namespace Project_Karvold
