#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <string>

#include "core/values/BaseVariableClass.h"
#include "core/values/ScrambledValue.h"
#include "core/values/VariableDelegate.h"
#include "platform/engine/CallbackList.h"

namespace TorvaneInt::SmartVariables {

struct VariableFields;

// An observable holder of one scrambled value. A store that changes the value runs, in this order: the before-change
// handlers, which may replace the value about to be stored (the last one's result counts), the change handlers with
// the old and the new value, and the after-change handlers with the stored value. A handler's error ends the store
// there; if it came before the value was held, the value stays as it was.
//
// A smart variable is shared by its holders (std::shared_ptr): it is not copied.
template <class T>
class avar : public BaseVariableClass {
public:
    template <class D>
    using HandlerList = engine::CallbackList<D, engine::RemovedDuringCall::Called>;

    HandlerList<BeforeDelegate<T>> BeforeChange;
    HandlerList<OnChangeDelegate<T>> OnChange;
    HandlerList<AfterDelegate<T>> AfterChange;

    // No constructor runs a handler. A given handler is the first of its list; a null one is an ArgumentNullError.
    avar() = default;  // a zero-initialised value, reading as zero
    explicit avar(const T& value) : val(value) {}
    avar(const T& value, BeforeDelegate<T> before) : val(value) { BeforeChange.Add(before); }
    avar(const T& value, OnChangeDelegate<T> onChange) : val(value) { OnChange.Add(onChange); }
    avar(const T& value, AfterDelegate<T> after) : val(value) { AfterChange.Add(after); }
    avar(const T& value, BeforeDelegate<T> before, OnChangeDelegate<T> onChange) : avar(value, before) {
        OnChange.Add(onChange);
    }
    avar(const T& value, BeforeDelegate<T> before, AfterDelegate<T> after) : avar(value, before) {
        AfterChange.Add(after);
    }
    avar(const T& value, AfterDelegate<T> after, OnChangeDelegate<T> onChange) : avar(value, after) {
        OnChange.Add(onChange);
    }
    avar(const T& value, BeforeDelegate<T> before, OnChangeDelegate<T> onChange, AfterDelegate<T> after)
        : avar(value, before, onChange) {
        AfterChange.Add(after);
    }
    avar(const avar&) = delete;
    avar& operator=(const avar&) = delete;

    const T& Value() const { return val; }
    // A value equal to the held one, field by field, changes nothing and leaves SetAsSilent as it is.
    void SetValue(const T& value);

    operator const T&() const { return val; }  // NOLINT(google-explicit-constructor)
    // What a missing variable converts to: a zero-initialised value.
    static T ValueOf(const avar* variable) { return variable ? variable->val : T{}; }

    // Append a handler, or take off the last entry equal to it.
    avar& operator+=(BeforeDelegate<T> handler) { return Added(BeforeChange, handler); }
    avar& operator+=(OnChangeDelegate<T> handler) { return Added(OnChange, handler); }
    avar& operator+=(AfterDelegate<T> handler) { return Added(AfterChange, handler); }
    avar& operator-=(BeforeDelegate<T> handler) { return Removed(BeforeChange, handler); }
    avar& operator-=(OnChangeDelegate<T> handler) { return Removed(OnChange, handler); }
    avar& operator-=(AfterDelegate<T> handler) { return Removed(AfterChange, handler); }

    // Appends the handler; with executeNow it is called at once with the held value as old and new value (a
    // before-change handler's result is then dropped).
    void AddAction(BeforeDelegate<T> handler, bool executeNow);
    void AddAction(OnChangeDelegate<T> handler, bool executeNow);
    void AddAction(AfterDelegate<T> handler, bool executeNow);
    // Each in order; removal takes out the last equal entry for each.
    void AddAction(std::span<const BeforeDelegate<T>> handlers) { AddEach(handlers); }
    void AddAction(std::span<const OnChangeDelegate<T>> handlers) { AddEach(handlers); }
    void AddAction(std::span<const AfterDelegate<T>> handlers) { AddEach(handlers); }
    void RemoveAction(std::span<const BeforeDelegate<T>> handlers) { RemoveEach(handlers); }
    void RemoveAction(std::span<const OnChangeDelegate<T>> handlers) { RemoveEach(handlers); }
    void RemoveAction(std::span<const AfterDelegate<T>> handlers) { RemoveEach(handlers); }

    std::string ToString() const { return val.ToString(); }

protected:
    T val{};

private:
    friend struct VariableFields;

    template <class D>
    void AddEach(std::span<const D> handlers) {
        for (const D& handler : handlers) {
            *this += handler;
        }
    }
    template <class D>
    void RemoveEach(std::span<const D> handlers) {
        for (const D& handler : handlers) {
            *this -= handler;
        }
    }
    template <class D>
    avar& Added(HandlerList<D>& list, const D& handler) {
        list.Add(handler);
        return *this;
    }
    template <class D>
    avar& Removed(HandlerList<D>& list, const D& handler) {
        list.RemoveLast(handler);
        return *this;
    }
};

template <class T>
void avar<T>::SetValue(const T& value) {
    if (ScrambledFields::Same(value, val)) {
        return;
    }
    if (SetAsSilent) {
        val = value;
        SetAsSilent = false;
        return;
    }
    // The candidate is not compared again: a before-change handler giving back the held value still counts as a
    // change.
    T candidate = value;
    BeforeChange.ForEach([&](const BeforeDelegate<T>& handler) { candidate = handler(val, value); });
    OnChange.Invoke(val, candidate);
    val = candidate;
    AfterChange.Invoke(candidate);
}

template <class T>
void avar<T>::AddAction(BeforeDelegate<T> handler, bool executeNow) {
    BeforeChange.Add(handler);
    if (executeNow) {
        (void)handler(val, val);
    }
}

template <class T>
void avar<T>::AddAction(OnChangeDelegate<T> handler, bool executeNow) {
    OnChange.Add(handler);
    if (executeNow) {
        handler(val, val);
    }
}

template <class T>
void avar<T>::AddAction(AfterDelegate<T> handler, bool executeNow) {
    AfterChange.Add(handler);
    if (executeNow) {
        handler(val);
    }
}

// `variable + handler` and `variable - handler` on a shared variable change it in place and give it back; a missing
// variable gives a missing one.
template <class V, class D>
requires std::derived_from<V, BaseVariableClass> && requires(V& v, const D& d) {
    v += d;
}
std::shared_ptr<V> operator+(std::shared_ptr<V> variable, const D& handler) {
    if (variable) {
        *variable += handler;
    }
    return variable;
}
template <class V, class D>
requires std::derived_from<V, BaseVariableClass> && requires(V& v, const D& d) {
    v -= d;
}
std::shared_ptr<V> operator-(std::shared_ptr<V> variable, const D& handler) {
    if (variable) {
        *variable -= handler;
    }
    return variable;
}

}  // namespace TorvaneInt::SmartVariables
