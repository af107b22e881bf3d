#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {

template <class Signature>
class VariableDelegate;

// A (target, method) pair a smart variable calls, or a free function. Delegates made from the same target and method
// compare equal, so a holder takes its handler off with a freshly made one.
template <class R, class... Args>
class VariableDelegate<R(Args...)> {
public:
    // The null delegate; handler lists refuse it.
    constexpr VariableDelegate() = default;

    // Calls (target->*Method)(args...). Usage: OnChangeDelegate<eint>::Of<&Holder::HandleChange>(this).
    template <auto Method, class Class>
    static VariableDelegate Of(Class* target) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)> &&
                          std::is_invocable_r_v<R, decltype(Method), Class*, Args...>,
                      "Method must be a member function of the target callable with the handler's arguments");
        if (target == nullptr) {
            throw engine::ArgumentNullError("target");
        }
        return VariableDelegate(const_cast<void*>(static_cast<const void*>(target)), &CallMember<Method, Class>);
    }

    // Calls Function(args...): a delegate without a target.
    template <auto Function>
    static constexpr VariableDelegate Of() {
        static_assert(!std::is_member_function_pointer_v<decltype(Function)> &&
                          std::is_invocable_r_v<R, decltype(Function), Args...>,
                      "Function must be a free function callable with the handler's arguments");
        return VariableDelegate(nullptr, &CallFree<Function>);
    }

    constexpr explicit operator bool() const { return thunk_ != nullptr; }

    R operator()(Args... args) const { return thunk_(target_, std::forward<Args>(args)...); }

    friend constexpr bool operator==(const VariableDelegate&, const VariableDelegate&) = default;

private:
    using Thunk = R (*)(void*, Args...);

    constexpr VariableDelegate(void* target, Thunk thunk) : target_(target), thunk_(thunk) {}

    template <auto Method, class Class>
    static R CallMember(void* target, Args... args) {
        return std::invoke(Method, static_cast<Class*>(target), std::forward<Args>(args)...);
    }

    template <auto Function>
    static R CallFree(void*, Args... args) {
        return std::invoke(Function, std::forward<Args>(args)...);
    }

    void* target_ = nullptr;
    Thunk thunk_ = nullptr;
};

// Returns the value to store instead of newValue.
template <class T>
using BeforeDelegate = VariableDelegate<T(T oldValue, T newValue)>;
template <class T>
using OnChangeDelegate = VariableDelegate<void(T oldValue, T newValue)>;
template <class T>
using AfterDelegate = VariableDelegate<void(T newValue)>;

}  // namespace TorvaneInt::SmartVariables
