#pragma once

#include "core/events/Handler.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::EventSystem {

// A multicast list of handlers, called in subscription order. A dispatch calls the handlers subscribed when it began,
// even one unsubscribed meanwhile; see engine::CallbackList for what a dispatch costs.
template <class... Args>
class HandlerList {
public:
    using HandlerType = Handler<Args...>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    // Appends, even when an equal handler is already there: it is then called once per subscription.
    void Subscribe(const HandlerType& handler) {
        ThrowIfNull(handler);
        handlers_.Add(handler);
    }

    // Removes the last entry equal to the handler; a handler that is not subscribed changes nothing.
    void Unsubscribe(const HandlerType& handler) {
        ThrowIfNull(handler);
        handlers_.RemoveLast(handler);
    }

    // An error from a handler ends the dispatch there and reaches the caller.
    void Invoke(Args... args) { handlers_.Invoke(args...); }

private:
    static void ThrowIfNull(const HandlerType& handler) {
        if (handler.IsNull()) {
            throw engine::ArgumentNullError("handler");
        }
    }

    engine::CallbackList<HandlerType, engine::RemovedDuringCall::Called> handlers_;
};

}  // namespace TorvaneInt::EventSystem
