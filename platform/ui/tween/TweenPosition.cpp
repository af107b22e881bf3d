/*
 * Reads and writes the object's position relative to its parent, straight through its transform,
 * so unlike the alpha and colour tweens it needs no component search or warning.
 */
#include "platform/ui/tween/TweenPosition.h"

#include "platform/engine/Transform.h"

namespace toolkit {

engine::Vector3 TweenPosition::value() const {
    return transform().localPosition();
}

void TweenPosition::SetValue(engine::Vector3 value) {
    transform().SetLocalPosition(value);
}

void TweenPosition::Register() {
    engine::TypeRegistry::Instance()
        .Register<TweenPosition>("TweenPosition")
        .Base<UITweener>()
        .Field("_from", &TweenPosition::_from)
        .Field("_to", &TweenPosition::_to);
}

}  // namespace toolkit
