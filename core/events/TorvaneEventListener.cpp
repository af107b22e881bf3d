/*
 * Keeps a listener component in its channel's list from activation to deactivation, and registers
 * the type with its channel field.
 */
#include "core/events/TorvaneEventListener.h"

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"

namespace TorvaneInt::EventSystem {

namespace {
BaseTorvaneEvent& ChannelOf(BaseTorvaneEvent* torvaneEvent) {
    if (torvaneEvent == nullptr) {
        throw engine::NullReferenceError();
    }
    return *torvaneEvent;
}
}  // namespace

void TorvaneEventListener::OnActivate() {
    ChannelOf(torvaneEvent).AddListener(this);
}

void TorvaneEventListener::OnDeactivate() {
    // Looks the channel up again, so torvaneEvent must not change while active: the entry would
    // stay in the old channel.
    ChannelOf(torvaneEvent).RemoveListener(this);
}

void TorvaneEventListener::Register(engine::TypeRegistry& types) {
    types.Register<TorvaneEventListener>("TorvaneEventListener")
        .Field("torvaneEvent", &TorvaneEventListener::torvaneEvent);
}

}  // namespace TorvaneInt::EventSystem
