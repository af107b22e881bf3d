#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class TypeRegistry;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Life {
    bool alive = true;
};
}  // namespace detail

// Root of everything the engine names and can destroy: scene objects, components and data assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its object's name.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    std::int64_t InstanceId() const { return instanceId_; }

    // False once the object is gone; a destruction asked for during a frame takes effect at its end.
    bool IsAlive() const { return life_->alive; }

    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

protected:
    // Called by the owner when the object is really gone; every Ref reads null from then on.
    void MarkDead() { life_->alive = false; }

private:
    std::string name_;
    std::int64_t instanceId_;
    std::shared_ptr<detail::Life> life_;
};

// A non-owning handle that reads as null once its object is destroyed. It can never dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->LifeToken() : nullptr) {}  // NOLINT: implicit by design
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Equal when both name the same object, or both read null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

class Services;

// A data asset: content that lives for the whole run, outside any scene (channels, entities, settings records).
class DataAsset : public Object {
public:
    // The services of the world whose content this asset is; the process's for an asset made in code.
    const Services& services() const;

private:
    friend class ContentDatabase;
    const Services* services_ = nullptr;
};

}  // namespace engine
