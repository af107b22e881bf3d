/*
 * Connects the tweener base to the transform's local Euler angles: Apply blends _from and _to
 * component by component, then SetValue writes the result as it comes, unwrapped.
 */
#include "platform/ui/tween/TweenRotation.h"

#include "platform/engine/Transform.h"

namespace toolkit {

engine::Vector3 TweenRotation::value() const {
    return transform().localEulerAngles();
}

void TweenRotation::SetValue(engine::Vector3 degrees) {
    transform().SetLocalEulerAngles(degrees);
}

void TweenRotation::Register() {
    engine::TypeRegistry::Instance()
        .Register<TweenRotation>("TweenRotation")
        .Base<UITweener>()
        .Field("_from", &TweenRotation::_from)
        .Field("_to", &TweenRotation::_to);
}

}  // namespace toolkit
