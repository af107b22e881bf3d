#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetName(std::string name) {
    owner_->SetName(std::move(name));
}

std::string Component::TypeName() const {
    if (const TypeInfo* info = TypeRegistry::Instance().TypeOf(*this))
        return info->name;
    return typeid(*this).name();
}

bool Component::IsActiveAndEnabled() const {
    return IsEnabledSelf() && owner_->IsInScene() && owner_->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (World* world = gameObject().world())
        world->BehaviourEnabledChanged(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    World* world = gameObject().world();
    if (!IsActiveAndEnabled() || !world)
        throw InvalidOperationError("Coroutine couldn't be started because the game object '" + name() +
                                    "' is inactive!");
    return world->routines().Start(*this, std::move(routine), world->GameTime());
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (World* world = gameObject().world())
        world->routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (World* world = gameObject().world())
        world->routines().StopAll(*this);
}

}  // namespace engine
