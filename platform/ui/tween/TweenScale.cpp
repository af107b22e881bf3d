/*
 * Connects the tweener base to the transform's local scale; nothing is clamped here, so a curve
 * that goes beyond 0..1 scales past _from or _to.
 */
#include "platform/ui/tween/TweenScale.h"

#include "platform/engine/Transform.h"

namespace toolkit {

engine::Vector3 TweenScale::value() const {
    return transform().localScale();
}

void TweenScale::SetValue(engine::Vector3 value) {
    transform().SetLocalScale(value);
}

void TweenScale::Register() {
    engine::TypeRegistry::Instance()
        .Register<TweenScale>("TweenScale")
        .Base<UITweener>()
        .Field("_from", &TweenScale::_from)
        .Field("_to", &TweenScale::_to);
}

}  // namespace toolkit
