#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/TypeRegistry.h"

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

std::uint64_t Rigidbody::ChangeCount() {
    return changes;
}

void Rigidbody::Register() {
    TypeRegistry::Instance().Register<Rigidbody>("Rigidbody").Field("_isKinematic", &Rigidbody::_isKinematic);
}

}  // namespace engine
