/*
 * Forwards the free Destroy and Clone functions to the world of the engine that Engine::Current()
 * returns.
 */
#include "platform/engine/Engine.h"

namespace engine {

void Destroy(Object* object) {
    Engine::Current().world().Destroy(object);
}

SceneObject& Clone(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    return Engine::Current().world().Clone(original, parent, worldPositionStays);
}

}  // namespace engine
