/*
 * Adds ClipPlayer to the given type registry through the component's own Register.
 */
#include "platform/engine/animation/AnimationTypes.h"

#include "platform/engine/animation/ClipPlayer.h"

namespace engine {

void RegisterAnimationTypes(engine::TypeRegistry& types) {
    ClipPlayer::Register(types);
}

}  // namespace engine
