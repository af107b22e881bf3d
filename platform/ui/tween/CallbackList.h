#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Errors.h"

namespace toolkit {

// Callbacks called in the order they were added. Each Add returns an id that removes that one callback again, since
// two std::function values cannot be compared.
//
// A call walks the list as it stood when the call began, so callbacks may add and remove callbacks, themselves
// included: one added meanwhile waits for the next call, one removed meanwhile is not called any more. The list is
// copied only when it is changed during a call.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;  // never 0

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // An empty callback is refused with ArgumentNullError("callback").
    Id Add(Callback callback) {
        if (!callback) {
            throw engine::ArgumentNullError("callback");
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

    void Clear() {
        if (entries_ && !entries_->empty()) {
            Writable().clear();
        }
    }

    std::size_t Count() const { return entries_ ? entries_->size() : 0; }
    bool Empty() const { return Count() == 0; }

    // An error from a callback ends the call there and reaches the caller.
    void Invoke(Args... args) const {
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
            if (entries_ == snapshot || Find(entry.id) != nullptr) {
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

}  // namespace toolkit
