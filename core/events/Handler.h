#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/Errors.h"

namespace TorvaneInt::EventSystem {

// A (target, method) pair a channel calls. Handlers built from the same target and method compare equal, so a
// subscriber unsubscribes with a freshly built one. A handler is two pointers: copying it is free and calling it is
// one indirect call, which keeps dispatch cheap on channels raised every physics step.
template <class... Args>
class Handler {
public:
    // The null handler; channels refuse it.
    constexpr Handler() = default;

    // Calls (target->*Method)(args...). Usage: Handler<...>::Of<&Class::Method>(this).
    template <auto Method, class Class>
    static Handler Of(Class* target) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)> &&
                          std::is_invocable_v<decltype(Method), Class*, Args...>,
                      "Method must be a member function of the target callable with the channel's arguments");
        // A handler on no object could never be called; refusing it here names the real culprit.
        if (target == nullptr) {
            throw engine::ArgumentNullError("target");
        }
        return Handler(const_cast<void*>(static_cast<const void*>(target)), &CallMember<Method, Class>);
    }

    // Calls Function(args...): a handler without a target.
    template <auto Function>
    static constexpr Handler Of() {
        static_assert(
            !std::is_member_function_pointer_v<decltype(Function)> && std::is_invocable_v<decltype(Function), Args...>,
            "Function must be a free function callable with the channel's arguments");
        return Handler(nullptr, &CallFree<Function>);
    }

    constexpr bool IsNull() const { return thunk_ == nullptr; }
    constexpr explicit operator bool() const { return thunk_ != nullptr; }

    void operator()(Args... args) const { thunk_(target_, std::forward<Args>(args)...); }

    // Equal when both the target and the method are: the thunk is instantiated once per method.
    friend constexpr bool operator==(const Handler&, const Handler&) = default;

private:
    using Thunk = void (*)(void*, Args...);

    constexpr Handler(void* target, Thunk thunk) : target_(target), thunk_(thunk) {}

    template <auto Method, class Class>
    static void CallMember(void* target, Args... args) {
        std::invoke(Method, static_cast<Class*>(target), std::forward<Args>(args)...);
    }

    template <auto Function>
    static void CallFree(void*, Args... args) {
        std::invoke(Function, std::forward<Args>(args)...);
    }

    void* target_ = nullptr;
    Thunk thunk_ = nullptr;
};

}  // namespace TorvaneInt::EventSystem
