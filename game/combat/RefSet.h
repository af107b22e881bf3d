#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace Project_Karvold {

// Objects held by Ref with a constant-time membership test, for subscription lists that grow with the crowd. An
// object destroyed while held reads as absent, and a new object at its address is not taken for it. The order of the
// items is not kept.
template <class T>
class RefSet {
public:
    bool Contains(T* item) const {
        const auto found = index_.find(item);
        return found != index_.end() && items_[found->second].Get() == item;
    }

    // False when the item is held already.
    bool Add(T* item) {
        const auto [found, added] = index_.try_emplace(item, items_.size());
        if (added) {
            items_.emplace_back(item);
            keys_.push_back(item);
        } else if (items_[found->second].Get() == item) {
            return false;
        } else {
            items_[found->second] = item;
        }
        return true;
    }

    // False when the item was not held.
    bool Remove(T* item) {
        const auto found = index_.find(item);
        if (found == index_.end() || items_[found->second].Get() != item)
            return false;
        const std::size_t at = found->second;
        index_.erase(found);
        if (at + 1 != items_.size()) {
            items_[at] = std::move(items_.back());
            keys_[at] = keys_.back();
            index_[keys_[at]] = at;
        }
        items_.pop_back();
        keys_.pop_back();
        return true;
    }

    // Hands over every item, the destroyed ones reading null, and leaves the set empty.
    std::vector<engine::Ref<T>> Take() {
        index_.clear();
        keys_.clear();
        return std::exchange(items_, {});
    }

private:
    std::vector<engine::Ref<T>> items_;
    // The address each item was added under, which its Ref no longer tells once the item is destroyed.
    std::vector<T*> keys_;
    std::unordered_map<T*, std::size_t> index_;
};

}  // namespace Project_Karvold
