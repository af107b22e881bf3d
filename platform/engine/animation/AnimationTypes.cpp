/*
 * Forwards to Animator::Register, which lists the type and its fields for cloning.
 */
#include "platform/engine/animation/AnimationTypes.h"

#include "platform/engine/animation/Animator.h"

namespace engine {

void RegisterAnimationTypes() {
    Animator::Register();
}

}  // namespace engine
