#pragma once

#include "platform/engine/Errors.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Project_Karvold {

// A component's sibling of type T; its absence is a missing-component error naming the type.
template <class T>
T& RequireSibling(const engine::Component& self, const char* typeName) {
    if (T* found = self.GetComponent<T>())
        return *found;
    throw engine::MissingComponentError(typeName, self.name());
}

// A sibling a component keeps using, looked up when first needed. It is held by a Ref, so a sibling destroyed on its
// own is never reached through a dangling pointer: the next use looks again, and finding none is the missing-component
// error of RequireSibling.
template <class T>
class Sibling {
public:
    Sibling(const engine::Component& owner, const char* typeName) : owner_(owner), typeName_(typeName) {}
    Sibling(const Sibling&) = delete;
    Sibling& operator=(const Sibling&) = delete;

    T& Get() const {
        if (T* held = held_.Get())
            return *held;
        T& found = RequireSibling<T>(owner_, typeName_);
        held_ = &found;
        return found;
    }
    T* operator->() const { return &Get(); }

    // The sibling last found, while it exists; for teardown, which must not go looking for a new one.
    T* IfHeld() const { return held_.Get(); }

private:
    const engine::Component& owner_;
    const char* typeName_;
    // Finding the sibling is not a change of the owner's state, so const uses may look.
    mutable engine::Ref<T> held_;
};

}  // namespace Project_Karvold
