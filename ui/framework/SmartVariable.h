#pragma once

#include <functional>
#include <utility>

#include "platform/engine/CallbackList.h"

namespace TorvaneInt::UI {

// Takes the stored value and the value being written; returns the value to store instead.
template <class T>
using BeforeChangeDelegate = std::function<T(const T& previous, const T& next)>;
template <class T>
using ChangeDelegate = std::function<void(const T& value)>;

// A value that tells its hearers about every write, also one that writes the value it already holds: a form's
// tab number written again must select its tab again.
//
// A write of v: every BeforeChange handler is called with (stored, v) and the last one's result replaces v; then
// OnChange hears v while the old value is still stored; then v is stored; then AfterChange hears v. Handlers run
// in the order they were added; an error from one ends the write there and reaches the writer.
template <class T>
class SmartVariable {
public:
    explicit SmartVariable(T initialValue = T{}) : val(std::move(initialValue)) {}
    SmartVariable(const SmartVariable&) = delete;
    SmartVariable& operator=(const SmartVariable&) = delete;

    const T& Value() const { return val; }
    void SetValue(T value) {
        if (!BeforeChange.Empty()) {
            const T written = value;
            BeforeChange.ForEach([&](const BeforeChangeDelegate<T>& handler) { value = handler(val, written); });
        }
        OnChange.Invoke(value);
        val = value;
        // The written value, not the stored one: a hearer that writes again must not change what the rest hear.
        AfterChange.Invoke(value);
    }
    SmartVariable& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    engine::CallbackList<BeforeChangeDelegate<T>> BeforeChange;
    engine::CallbackList<ChangeDelegate<T>> OnChange;
    engine::CallbackList<ChangeDelegate<T>> AfterChange;

private:
    T val;
};

}  // namespace TorvaneInt::UI
