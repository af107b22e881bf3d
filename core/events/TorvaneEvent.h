#pragma once

#include "core/events/BaseTorvaneEvent.h"
#include "core/events/Handler.h"
#include "core/events/HandlerList.h"
#include "platform/engine/Object.h"

namespace TorvaneInt::EventSystem {

// The arguments record of the payload-less channel. It carries nothing and is always passed as null.
struct EventArgs {};

// A channel with one payload of type T. TorvaneEvent<> (T = void) is the channel without payload.
// Handlers take (engine::Object* sender, const T& args); the sender may be null.
template <class T = void>
class TorvaneEvent : public BaseTorvaneEvent {
public:
    using PayloadType = T;
    using Handler = EventSystem::Handler<engine::Object*, const T&>;

    ~TorvaneEvent() override = 0;

    // A null handler fails with ArgumentNullError("handler"). Subscribing twice means being called twice.
    void Subscribe(const Handler& handler) { handlers.Subscribe(handler); }
    // Removes the last entry equal to the handler; a null handler fails with ArgumentNullError("handler").
    void Unsubscribe(const Handler& handler) { handlers.Unsubscribe(handler); }
    // Calls the handlers subscribed when the call began, in subscription order.
    void Invoke(engine::Object* sender, const T& args) { handlers.Invoke(sender, args); }

protected:
    TorvaneEvent() = default;

private:
    HandlerList<engine::Object*, const T&> handlers;
};

template <class T>
TorvaneEvent<T>::~TorvaneEvent() = default;

// The payload-less channel: handlers take (engine::Object* sender, const EventArgs* args) and args is always null.
template <>
class TorvaneEvent<void> : public BaseTorvaneEvent {
public:
    using PayloadType = void;
    using Handler = EventSystem::Handler<engine::Object*, const EventArgs*>;

    ~TorvaneEvent() override = 0;

    void Subscribe(const Handler& handler) { handlers.Subscribe(handler); }
    void Unsubscribe(const Handler& handler) { handlers.Unsubscribe(handler); }
    void Invoke(engine::Object* sender) { handlers.Invoke(sender, nullptr); }

protected:
    TorvaneEvent() = default;

private:
    HandlerList<engine::Object*, const EventArgs*> handlers;
};

inline TorvaneEvent<void>::~TorvaneEvent() = default;

}  // namespace TorvaneInt::EventSystem
