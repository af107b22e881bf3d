#pragma once

#include <vector>

#include "platform/engine/Object.h"

namespace TorvaneInt::EventSystem {

class TorvaneEventListener;

// The root of every channel: a data asset shared by everything that raises or hears one notification.
class BaseTorvaneEvent : public engine::DataAsset {
public:
    ~BaseTorvaneEvent() override = 0;

    // Appends without a duplicate check. A null or destroyed listener fails with ArgumentNullError("listener").
    void AddListener(engine::Ref<TorvaneEventListener> listener);
    // Removes the first occurrence; the same null check as AddListener.
    void RemoveListener(engine::Ref<TorvaneEventListener> listener);

    // Only kept up to date: raising a channel never calls its listeners.
    const std::vector<engine::Ref<TorvaneEventListener>>& Listeners() const { return listeners; }

protected:
    BaseTorvaneEvent() = default;

private:
    std::vector<engine::Ref<TorvaneEventListener>> listeners;
};

}  // namespace TorvaneInt::EventSystem
