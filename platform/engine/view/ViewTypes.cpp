/*
 * Passes the caller's type registry on to Camera, which registers itself.
 */
#include "platform/engine/view/ViewTypes.h"

#include "platform/engine/view/Camera.h"

namespace engine {

void RegisterViewTypes(engine::TypeRegistry& types) {
    Camera::Register(types);
}

}  // namespace engine
