/*
 * Binds a component to its object and passes enabling and routine calls on to that object's
 * SceneLifecycle. AttachTo has to come first, since nearly everything here goes through owner_.
 * The lifecycle may be null: stopping routines then does nothing, while StartRoutine throws.
 */
#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

void Component::AttachTo(SceneObject& owner) {
    owner_ = &owner;
    transform_ = &owner.transform();
    // Phases are looked at once, here, so a TakePart call made after joining would not be counted.
    if (phases_ & phases::kContacts)
        ++contactListenersJoined_;
}

const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetName(std::string name) {
    owner_->SetName(std::move(name));
}

std::string Component::TypeName() const {
    // Also works before AttachTo: without an owner, a lifecycle or a registration it falls back to
    // typeid, whose text varies by compiler.
    const SceneLifecycle* scene = owner_ ? owner_->lifecycle() : nullptr;
    if (const TypeInfo* info = scene ? scene->types().TypeOf(*this) : nullptr)
        return info->name;
    return typeid(*this).name();
}

bool Component::IsActiveAndEnabled() const {
    return IsEnabled() && owner_->IsInScene() && owner_->IsActiveInTree();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Stored before the notice, so the lifecycle reads the new state from IsEnabled.
    enabled_ = enabled;
    if (SceneLifecycle* lifecycle = sceneObject().lifecycle())
        lifecycle->EnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    SceneLifecycle* lifecycle = sceneObject().lifecycle();
    if (!IsActiveAndEnabled() || !lifecycle)
        throw InvalidOperationError("A routine can't start on the inactive object '" + name() + "'.");
    return lifecycle->StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (SceneLifecycle* lifecycle = sceneObject().lifecycle())
        lifecycle->StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (SceneLifecycle* lifecycle = sceneObject().lifecycle())
        lifecycle->StopAllRoutines(*this);
}

}  // namespace engine
