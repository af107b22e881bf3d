#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
std::uint64_t changes = 0;
}

Rigidbody::Rigidbody() {
    ++changes;
}

Rigidbody::~Rigidbody() {
    ++changes;
}

void Rigidbody::OnEnable() {
    // Now rather than at the next fixed step: rays and handlers until then must not see these colliders as scenery.
    PhysicsSystem::RigidbodyArrived(gameObject());
}

std::uint64_t Rigidbody::ChangeCount() {
    return changes;
}

void Rigidbody::Register() {
    TypeRegistry::Instance().Register<Rigidbody>("Rigidbody").Field("_isKinematic", &Rigidbody::_isKinematic);
}

}  // namespace engine
