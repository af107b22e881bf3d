#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/events/Handler.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::EventSystem {

// A multicast list of handlers, called in subscription order.
//
// Dispatch runs on a snapshot: Invoke holds a shared reference to the list as it stood when it began, and
// Subscribe/Unsubscribe copy the list only while a dispatch holds it. A channel raised often with many hearers thus
// costs no copy and no allocation per dispatch; the copy is paid only by the rare change made from inside a handler.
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
        Writable().push_back(handler);
    }

    // Removes the last entry equal to the handler; a handler that is not subscribed changes nothing.
    void Unsubscribe(const HandlerType& handler) {
        ThrowIfNull(handler);
        if (!entries_) {
            return;
        }
        const auto found = std::find(entries_->rbegin(), entries_->rend(), handler);
        if (found == entries_->rend()) {
            return;
        }
        const auto index = static_cast<std::ptrdiff_t>(entries_->rend() - found) - 1;
        auto& entries = Writable();
        entries.erase(entries.begin() + index);
    }

    // An error from a handler ends the dispatch there and reaches the caller.
    void Invoke(Args... args) {
        if (!entries_ || entries_->empty()) {
            return;
        }
        const std::shared_ptr<const Entries> snapshot = entries_;
        for (const HandlerType& handler : *snapshot) {
            handler(args...);
        }
    }

private:
    using Entries = std::vector<HandlerType>;

    static void ThrowIfNull(const HandlerType& handler) {
        if (handler.IsNull()) {
            throw engine::ArgumentNullError("handler");
        }
    }

    // The list to change, detached first from any dispatch still walking it.
    Entries& Writable() {
        if (!entries_) {
            entries_ = std::make_shared<Entries>();
        } else if (entries_.use_count() > 1) {
            entries_ = std::make_shared<Entries>(*entries_);
        }
        return *entries_;
    }

    std::shared_ptr<Entries> entries_;
};

}  // namespace TorvaneInt::EventSystem
