#include "platform/engine/content/EngineTypes.h"

namespace engine {

void RegisterEngineTypes(engine::TypeRegistry& /*types*/) {
    // The core has no component that content sets fields on: a Transform is read from an object's position,
    // rotation and scale. Engine types that content names (volumes, agents, clip players) add their Register call
    // here, or in their subsystem's own registration function.
}

}  // namespace engine
