/*
 * Ties a vector tween to the transform's local scale; a curve may overshoot, so going from 1 to 2
 * at amount 1.1 sets 2.1.
 */
#include "platform/ui/tween/ScaleTweener.h"

#include "platform/engine/Transform.h"

namespace toolkit {

engine::Vector3 ScaleTweener::value() const {
    return transform().localScale();
}

void ScaleTweener::SetValue(engine::Vector3 value) {
    transform().SetLocalScale(value);
}

void ScaleTweener::Register(engine::TypeRegistry& types) {
    types.Register<ScaleTweener>("ScaleTweener")
        .Base<Tweener>()
        .Field("_from", &ScaleTweener::_from)
        .Field("_to", &ScaleTweener::_to);
}

}  // namespace toolkit
