/*
 * Works out the blur to draw, which is 0 while the component or its object is inactive, and
 * registers the amount as set, unclamped.
 */
#include "platform/engine/effects/BlurEffect.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

float BlurEffect::DrawnAmount() const {
    if (!IsEnabled() || !sceneObject().IsActiveInTree())
        return 0;
    return std::clamp(_amount, 0.0f, 1.0f);
}

void BlurEffect::Register(engine::TypeRegistry& types) {
    types.Register<BlurEffect>("BlurEffect").Field("_amount", &BlurEffect::_amount);
}

}  // namespace engine
