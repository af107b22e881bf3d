#include "platform/engine/physics/MovingBody.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
std::uint64_t changes = 0;
}

MovingBody::MovingBody() {
    ++changes;
}

MovingBody::~MovingBody() {
    ++changes;
}

void MovingBody::OnActivate() {
    // Now rather than at the next fixed step: rays and handlers until then must not see these colliders as scenery.
    PhysicsSystem::MovingBodyArrived(sceneObject());
}

std::uint64_t MovingBody::ChangeCount() {
    return changes;
}

void MovingBody::Register(engine::TypeRegistry& types) {
    types.Register<MovingBody>("MovingBody").Field("_isKinematic", &MovingBody::_isKinematic);
}

}  // namespace engine
