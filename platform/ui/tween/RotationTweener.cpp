/*
 * Ties a vector tween to the transform's local Euler angles; steps blend _from and _to, not
 * value(), so angles read back differently do not disturb the turn.
 */
#include "platform/ui/tween/RotationTweener.h"

#include "platform/engine/Transform.h"

namespace toolkit {

engine::Vector3 RotationTweener::value() const {
    return transform().localEulerAngles();
}

void RotationTweener::SetValue(engine::Vector3 degrees) {
    transform().SetLocalEulerAngles(degrees);
}

void RotationTweener::Register(engine::TypeRegistry& types) {
    types.Register<RotationTweener>("RotationTweener")
        .Base<Tweener>()
        .Field("_from", &RotationTweener::_from)
        .Field("_to", &RotationTweener::_to);
}

}  // namespace toolkit
