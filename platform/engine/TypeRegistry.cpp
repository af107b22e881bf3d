/*
 * Holds descriptions of types, with their fields and named methods, and finds them by name or by
 * C++ type. The name map owns each description, and the type map points to the same one. A field
 * or method that a type lacks is looked for in its base.
 */
#include "platform/engine/TypeRegistry.h"

#include <typeinfo>

#include "platform/engine/SceneObject.h"

namespace engine {

const std::string* EnumTable::NameOf(std::int64_t value) const {
    for (const auto& [name, v] : values)
        if (v == value)
            return &name;
    return nullptr;
}

const std::int64_t* EnumTable::ValueOf(std::string_view name) const {
    for (const auto& [n, v] : values)
        if (n == name)
            return &v;
    return nullptr;
}

// A component stands for the object it sits on; null and other kinds of object give null.
Object* AdaptToSceneObject(Object* candidate) {
    if (auto* go = dynamic_cast<SceneObject*>(candidate))
        return go;
    if (auto* c = dynamic_cast<Component*>(candidate))
        return &c->sceneObject();
    return nullptr;
}

Object* AdaptToComponentOf(Object* candidate, Object* (*pick)(SceneObject&)) {
    if (auto* go = dynamic_cast<SceneObject*>(candidate))
        return pick(*go);
    if (auto* c = dynamic_cast<Component*>(candidate))
        return pick(c->sceneObject());
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all = base ? base->AllFields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& f : fields)
        all.push_back(&f);
    return all;
}

// Own fields are searched first, so one that shares a base field's name hides it here, while
// AllFields lists both.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName)
            return &f;
    return base ? base->FindField(fieldName) : nullptr;
}

const NamedMethod* TypeInfo::FindMethod(std::string_view methodName) const {
    if (auto it = methods.find(methodName); it != methods.end())
        return &it->second;
    return base ? base->FindMethod(methodName) : nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    if (auto it = byType_.find(type); it != byType_.end()) {
        // Registering again replaces the description: registration functions may run once per test.
        TypeInfo& info = *it->second;
        // The description is refilled in place, so pointers to it, such as a derived type's base,
        // stay valid; FieldInfo pointers taken earlier do not.
        info.fields.clear();
        info.methods.clear();
        return info;
    }
    if (byName_.contains(name))
        throw InvalidOperationError("Two component types are registered as '" + name + "'.");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& ref = *info;
    // The raw pointer outlasts the move below, which hands over ownership without moving the
    // description itself.
    byType_[type] = &ref;
    byName_.emplace(std::move(name), std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
    // Matches the object's dynamic type exactly: an unregistered class gives null even if its base
    // is registered.
    return Find(std::type_index(typeid(object)));
}

}  // namespace engine
