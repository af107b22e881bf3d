#include "core/events/BaseTorvaneEvent.h"

#include <algorithm>
#include <utility>

#include "core/events/TorvaneEventListener.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::EventSystem {

namespace {
void ThrowIfNull(const engine::Ref<TorvaneEventListener>& listener) {
    // A Ref reads null once its listener is destroyed, so a dead listener is refused like a missing one.
    if (!listener) {
        throw engine::ArgumentNullError("listener");
    }
}
}  // namespace

BaseTorvaneEvent::~BaseTorvaneEvent() = default;

void BaseTorvaneEvent::AddListener(engine::Ref<TorvaneEventListener> listener) {
    ThrowIfNull(listener);
    listeners.push_back(std::move(listener));
}

void BaseTorvaneEvent::RemoveListener(engine::Ref<TorvaneEventListener> listener) {
    ThrowIfNull(listener);
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end()) {
        listeners.erase(found);
    }
}

}  // namespace TorvaneInt::EventSystem
