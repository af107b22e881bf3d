/*
 * Ties a vector tween to the transform's local position, so the path is relative to the parent and
 * each step overwrites all three axes.
 */
#include "platform/ui/tween/PositionTweener.h"

#include "platform/engine/Transform.h"

namespace toolkit {

engine::Vector3 PositionTweener::value() const {
    return transform().localPosition();
}

void PositionTweener::SetValue(engine::Vector3 value) {
    transform().SetLocalPosition(value);
}

void PositionTweener::Register(engine::TypeRegistry& types) {
    types.Register<PositionTweener>("PositionTweener")
        .Base<Tweener>()
        .Field("_from", &PositionTweener::_from)
        .Field("_to", &PositionTweener::_to);
}

}  // namespace toolkit
