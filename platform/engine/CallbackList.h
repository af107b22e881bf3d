#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Errors.h"

namespace engine {

// What a call under way does with a callback removed from the list while it runs.
enum class RemovedDuringCall {
    Skipped,  // not called any more, by this call either
    Called,   // this call still calls it: a call works through the list as it stood when the call began
};

// Callbacks called in the order they were added. F is any callable that reads false when empty: std::function, or
// a handler type that compares equal for the same target, which RemoveLast then finds.
//
// A call walks a snapshot: it holds a shared reference to the list as it stood when the call began, and Add, Remove
// and Clear copy the list only while a call holds it. A list called often with many callbacks thus costs no copy and
// no allocation per call; the copy is paid only by the rare change made from inside a callback. A callback added
// meanwhile waits for the next call; one removed meanwhile is skipped or called as `Removed` says.
template <class F, RemovedDuringCall Removed = RemovedDuringCall::Skipped>
class CallbackList {
public:
    using Callback = F;
    using Id = std::uint64_t;  // never 0

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Appends, even when an equal callback is already there: it is then called once per Add. An empty callback is
    // refused with ArgumentNullError("callback").
    Id Add(Callback callback) {
        if (!callback) {
            throw ArgumentNullError("callback");
        }
        const Id id = ++lastId_;
        Writable().push_back(Entry{id, std::move(callback)});
        return id;
    }

    // False when no callback has the id: never added, or already removed.
    bool Remove(Id id) {
        if (Find(id) == nullptr) {
            return false;
        }
        std::erase_if(Writable(), [id](const Entry& e) { return e.id == id; });
        return true;
    }

    // Removes the last callback equal to `callback`; false when none is.
    bool RemoveLast(const Callback& callback) requires std::equality_comparable<Callback> {
        if (!entries_) {
            return false;
        }
        const auto found =
            std::find_if(entries_->rbegin(), entries_->rend(), [&](const Entry& e) { return e.callback == callback; });
        if (found == entries_->rend()) {
            return false;
        }
        const auto index = static_cast<std::ptrdiff_t>(entries_->rend() - found) - 1;
        Entries& entries = Writable();
        entries.erase(entries.begin() + index);
        return true;
    }

    void Clear() {
        if (entries_ && !entries_->empty()) {
            Writable().clear();
        }
    }

    std::size_t Count() const { return entries_ ? entries_->size() : 0; }
    bool Empty() const { return Count() == 0; }

    // An error from a callback ends the call there and reaches the caller.
    template <class... Args>
    void Invoke(Args&&... args) const {
        ForEach([&](const Callback& callback) { callback(args...); });
    }

    // Hands each callback to `call`, for callers that want to run each one their own way (guarded, for instance).
    template <class Call>
    void ForEach(Call&& call) const {
        if (Empty()) {
            return;
        }
        const std::shared_ptr<const Entries> snapshot = entries_;
        for (const Entry& entry : *snapshot) {
            // While nothing changed, the snapshot is the list itself and every entry is still in it.
            if (Removed == RemovedDuringCall::Called || entries_ == snapshot || Find(entry.id) != nullptr) {
                call(entry.callback);
            }
        }
    }

private:
    struct Entry {
        Id id;
        Callback callback;
    };
    using Entries = std::vector<Entry>;

    const Entry* Find(Id id) const {
        if (!entries_) {
            return nullptr;
        }
        const auto it = std::find_if(entries_->begin(), entries_->end(), [id](const Entry& e) { return e.id == id; });
        return it == entries_->end() ? nullptr : &*it;
    }

    // The list to change, detached first from any call still walking it.
    Entries& Writable() {
        if (!entries_) {
            entries_ = std::make_shared<Entries>();
        } else if (entries_.use_count() > 1) {
            entries_ = std::make_shared<Entries>(*entries_);
        }
        return *entries_;
    }

    std::shared_ptr<Entries> entries_;
    Id lastId_ = 0;
};

}  // namespace engine
