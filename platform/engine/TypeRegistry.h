#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Curve.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

// The kinds of field that content can set and cloning copies.
enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Color,
    Curve,
    ObjectRef,
    AssetRef,
    List
};

// Names of an enumeration's values, for content that spells them by name.
struct EnumTable {
    std::vector<std::pair<std::string, std::int64_t>> values;
    const std::string* NameOf(std::int64_t value) const;
    const std::int64_t* ValueOf(std::string_view name) const;
};

// Declares an enumeration's names next to it: KARVOLD_ENUM(UnitStates, {"None", 0}, {"Idle", 1}, ...)
template <class E>
struct EnumNames;
// Specialises engine::EnumNames, so it has to be used at global scope and before the enum is first
// used as a field type. An enum without it fails to compile as a field, because the primary
// template has no definition.
#define KARVOLD_ENUM(Type, ...)                                  \
    template <>                                                  \
    struct engine::EnumNames<Type> {                             \
        static const engine::EnumTable& Table() {                \
            static const engine::EnumTable table{{__VA_ARGS__}}; \
            return table;                                        \
        }                                                        \
    }

// A field's C++ type, described so that the content loader and cloning can work on it without knowing it.
struct FieldType {
    FieldKind kind;
    std::string name;  // for messages: "int", "Ref<UnitHealth>", "list of float"
    void (*copy)(const void* from, void* to) = nullptr;
    // Enum
    const EnumTable* enumTable = nullptr;
    std::int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, std::int64_t) = nullptr;
    // ObjectRef (a Ref<SceneObject> or Ref<SomeComponent>) and AssetRef (a SomeAsset*)
    bool refersToSceneObject = false;
    Object* (*adapt)(Object* candidate) = nullptr;  // the referenced type's view of an object, or null
    Object* (*getRef)(const void*) = nullptr;
    void (*setRef)(void*, Object*) = nullptr;
    // List
    const FieldType* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;
};

// Declared ahead of its definition because MakeFieldType calls it again for the elements of a
// list.
template <class F>
const FieldType& FieldTypeOf();

Object* AdaptToSceneObject(Object* candidate);
Object* AdaptToComponentOf(Object* candidate, Object* (*pick)(SceneObject&));

namespace detail {
// Tells Ref<T> apart from other types and exposes T as Target; IsVector below does the same for
// std::vector and its element.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class F>
FieldType MakeFieldType();
}  // namespace detail

template <class F>
const FieldType& FieldTypeOf() {
    // Built on first use and kept until the program ends, so FieldInfo and list descriptions can
    // hold plain pointers to it.
    static const FieldType type = detail::MakeFieldType<F>();
    return type;
}

// One named field of a registered type.
struct FieldInfo {
    std::string name;
    const FieldType* type;
    std::function<void*(Object&)> access;
    // A reference (or a list of them) the game cannot run without: content that leaves it null is an error.
    bool required = false;
};

// A callable operation by name, for animation clip events and the like.
using NamedMethod = std::function<void(Object&)>;

struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so void stands in until Add sets the real type.
    std::type_index type{typeid(void)};
    // Stays empty for abstract types and those without a default constructor, so test it before
    // calling.
    std::function<std::unique_ptr<Object>()> create;
    bool isComponent = false;
    bool isAsset = false;
    // Points to an entry owned by the registry; null when no base was declared or it was not
    // registered at that time.
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    // The transparent comparison lets FindMethod search with a string_view without building a
    // string.
    std::map<std::string, NamedMethod, std::less<>> methods;

    // Own fields after the base's, so a derived type is read like its base plus its own.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const NamedMethod* FindMethod(std::string_view methodName) const;
};

template <class T>
class TypeBuilder;

// Type name -> factory, fields and named operations. Adding a component type is one Register call.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T>
    TypeBuilder<T> Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of an object: its most derived registered type.
    const TypeInfo* TypeOf(const Object& object) const;

private:
    TypeInfo& Add(std::string name, std::type_index type);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    // A second index over the entries that byName_ owns; it holds no ownership itself.
    std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
public:
    TypeBuilder(const TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    template <class F, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, F C::*member) {
        info_.fields.push_back(FieldInfo{std::move(name), &FieldTypeOf<F>(), [member](Object& o) -> void* {
                                             return &(static_cast<C&>(static_cast<T&>(o)).*member);
                                         }});
        return *this;
    }
    // A field kept inside a plain struct the type holds: content names it as if it were the type's own, so that
    // grouping settings in a struct leaves the files that set them as they were.
    template <class F, class S, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, S C::*holder, F S::*member) {
        info_.fields.push_back(FieldInfo{std::move(name), &FieldTypeOf<F>(), [holder, member](Object& o) -> void* {
                                             return &((static_cast<C&>(static_cast<T&>(o)).*holder).*member);
                                         }});
        return *this;
    }
    // Marks the field named last as one the content must set to something: a null reference, or a null entry of a
    // list of references, is a content error naming the file, the object and the field.
    TypeBuilder& Required() {
        info_.fields.back().required = true;
        return *this;
    }
    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, void (C::*method)()) {
        info_.methods.emplace(std::move(name),
                              [method](Object& o) { (static_cast<C&>(static_cast<T&>(o)).*method)(); });
        return *this;
    }
    template <class B>
    TypeBuilder& Base() {
        info_.base = registry_.Find<B>();
        return *this;
    }

private:
    const TypeRegistry& registry_;
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
    TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
    info.isComponent = std::is_base_of_v<Component, T>;
    info.isAsset = std::is_base_of_v<DataAsset, T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    }
    return TypeBuilder<T>(*this, info);
}

namespace detail {

// Uses F's own assignment, so a list copies its elements, while an asset pointer copies the
// pointer and shares the asset.
template <class F>
void CopyAs(const void* from, void* to) {
    *static_cast<F*>(to) = *static_cast<const F*>(from);
}

template <class F>
FieldType MakeFieldType() {
    FieldType t{FieldKind::Bool, "", &CopyAs<F>};
    if constexpr (std::is_same_v<F, bool>) {
        t.kind = FieldKind::Bool, t.name = "bool";
    } else if constexpr (std::is_same_v<F, std::int32_t>) {
        t.kind = FieldKind::Int, t.name = "int";
    } else if constexpr (std::is_same_v<F, float>) {
        t.kind = FieldKind::Float, t.name = "float";
    } else if constexpr (std::is_same_v<F, double>) {
        t.kind = FieldKind::Double, t.name = "double";
    } else if constexpr (std::is_same_v<F, std::string>) {
        t.kind = FieldKind::String, t.name = "text";
    } else if constexpr (std::is_same_v<F, Vector2>) {
        t.kind = FieldKind::Vector2, t.name = "vector2";
    } else if constexpr (std::is_same_v<F, Vector3>) {
        t.kind = FieldKind::Vector3, t.name = "vector3";
    } else if constexpr (std::is_same_v<F, Color>) {
        t.kind = FieldKind::Color, t.name = "colour";
    } else if constexpr (std::is_same_v<F, Curve>) {
        t.kind = FieldKind::Curve, t.name = "curve";
    } else if constexpr (std::is_enum_v<F>) {
        t.kind = FieldKind::Enum, t.name = "enum";
        t.enumTable = &EnumNames<F>::Table();
        t.getEnum = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const F*>(p)); };
        t.setEnum = [](void* p, std::int64_t v) { *static_cast<F*>(p) = static_cast<F>(v); };
    } else if constexpr (IsRef<F>::value) {
        using Target = typename IsRef<F>::Target;
        t.kind = FieldKind::ObjectRef, t.name = "object reference";
        t.refersToSceneObject = std::is_same_v<Target, SceneObject>;
        t.adapt = [](Object* candidate) -> Object* {
            if constexpr (std::is_same_v<Target, SceneObject>) {
                return AdaptToSceneObject(candidate);
            } else {
                return AdaptToComponentOf(
                    candidate, [](SceneObject& go) -> Object* { return go.template GetComponent<Target>(); });
            }
        };
        t.getRef = [](const void* p) -> Object* { return static_cast<const F*>(p)->Get(); };
        t.setRef = [](void* p, Object* o) { *static_cast<F*>(p) = F(dynamic_cast<Target*>(o)); };
    } else if constexpr (std::is_pointer_v<F> && std::is_base_of_v<DataAsset, std::remove_pointer_t<F>>) {
        using Target = std::remove_pointer_t<F>;
        t.kind = FieldKind::AssetRef, t.name = "asset reference";
        t.adapt = [](Object* candidate) -> Object* { return dynamic_cast<Target*>(candidate); };
        t.getRef = [](const void* p) -> Object* { return *static_cast<const F*>(p); };
        t.setRef = [](void* p, Object* o) { *static_cast<F*>(p) = dynamic_cast<Target*>(o); };
    } else if constexpr (IsVector<F>::value) {
        using E = typename IsVector<F>::Element;
        t.kind = FieldKind::List, t.name = "list";
        t.element = &FieldTypeOf<E>();
        t.size = [](const void* p) { return static_cast<const F*>(p)->size(); };
        t.resize = [](void* p, std::size_t n) { static_cast<F*>(p)->resize(n); };
        t.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<F*>(p))[i]; };
    } else {
        static_assert(sizeof(F) == 0, "this field type cannot be read from content");
    }
    return t;
}

}  // namespace detail

}  // namespace engine
