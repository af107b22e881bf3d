/*
 * Passes registration on to Camera and keeps no state itself.
 */
#include "platform/engine/view/ViewTypes.h"

#include "platform/engine/view/Camera.h"

namespace engine {

void RegisterViewTypes() {
    Camera::Register();
}

}  // namespace engine
