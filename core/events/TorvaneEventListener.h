#pragma once

#include "core/events/BaseTorvaneEvent.h"
#include "platform/engine/Component.h"

namespace TorvaneInt::EventSystem {

// Registers itself with its channel while active. Raising the channel does not call it: the channel only keeps the
// list of its listeners.
class TorvaneEventListener : public engine::Component {
public:
    // Joins torvaneEvent's listeners; with no channel set it fails with NullReferenceError.
    void OnActivate() override;
    // Leaves torvaneEvent's listeners; with no channel set it fails with NullReferenceError.
    void OnDeactivate() override;

    void Listen() {}
    template <class T>
    void Listen(const T&) {}

    // Set by content.
    BaseTorvaneEvent* torvaneEvent = nullptr;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace TorvaneInt::EventSystem
