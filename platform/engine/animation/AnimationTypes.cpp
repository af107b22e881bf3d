#include "platform/engine/animation/AnimationTypes.h"

#include "platform/engine/animation/ClipPlayer.h"

namespace engine {

void RegisterAnimationTypes() {
    ClipPlayer::Register();
}

}  // namespace engine
