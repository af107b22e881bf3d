#include "platform/engine/Component.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

struct ComponentTypes {
    std::unordered_map<std::type_index, std::uint32_t> numbers;
    std::vector<std::uint8_t> overridden{callbacks::kAll};  // by number; 0 is never handed out
};

ComponentTypes& Types() {
    static ComponentTypes types;
    return types;
}

}  // namespace

Component::~Component() = default;

std::uint32_t Component::NumberOf(const std::type_info& type) {
    ComponentTypes& types = Types();
    const auto [it, added] = types.numbers.try_emplace(std::type_index(type), 0);
    if (added) {
        it->second = static_cast<std::uint32_t>(types.overridden.size());
        types.overridden.push_back(callbacks::kAll);
    }
    return it->second;
}

void Component::NoteCallbacks(const std::type_info& type, std::uint8_t overridden) {
    const std::uint32_t number = NumberOf(type);
    Types().overridden[number] = overridden;
}

void Component::LearnType() const {
    typeNumber_ = NumberOf(typeid(*this));
    callbacks_ = Types().overridden[typeNumber_];
}

void Component::AttachTo(SceneObject& owner) {
    owner_ = &owner;
    transform_ = &owner.transform();
    if (Callbacks() & callbacks::kContact)
        ++contactListenersJoined_;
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
    return IsEnabled() && owner_->IsInScene() && owner_->IsActiveInTree();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (World* world = sceneObject().world())
        world->EnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* world = sceneObject().world();
    if (!IsActiveAndEnabled() || !world)
        throw InvalidOperationError("A routine can't start on the inactive object '" + name() + "'.");
    return world->routines().Launch(*this, std::move(routine), world->GameTime());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (World* world = sceneObject().world())
        world->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (World* world = sceneObject().world())
        world->routines().StopAll(*this);
}

}  // namespace engine
