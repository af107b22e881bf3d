#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine::nav {

// Values under 64-bit keys that are never reused: the low half of a key is the slot, the high half the slot's
// generation, which grows each time the slot is emptied. Iteration runs in slot order, so it does not depend on
// anything but the order of inserts and erases.
template <class T>
class SlotMap {
public:
    std::uint64_t Insert(T value) {
        std::uint32_t slot;
        if (free_.empty()) {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            slot = free_.back();
            free_.pop_back();
        }
        Slot& s = slots_[slot];
        s.value.emplace(std::move(value));
        ++size_;
        return (static_cast<std::uint64_t>(s.generation) << 32) | slot;
    }

    T* Find(std::uint64_t key) {
        const auto slot = static_cast<std::uint32_t>(key);
        if (slot >= slots_.size()) {
            return nullptr;
        }
        Slot& s = slots_[slot];
        return s.value && s.generation == static_cast<std::uint32_t>(key >> 32) ? &*s.value : nullptr;
    }
    const T* Find(std::uint64_t key) const { return const_cast<SlotMap*>(this)->Find(key); }

    bool Erase(std::uint64_t key) {
        if (!Find(key)) {
            return false;
        }
        const auto slot = static_cast<std::uint32_t>(key);
        slots_[slot].value.reset();
        if (++slots_[slot].generation == 0) {
            slots_[slot].generation = 1;
        }
        free_.push_back(slot);
        --size_;
        return true;
    }

    template <class F>
    void ForEach(F&& visit) {
        for (Slot& s : slots_) {
            if (s.value) {
                visit(*s.value);
            }
        }
    }

    // Visits each value with its key.
    template <class F>
    void ForEachWithId(F&& visit) {
        for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
            Slot& s = slots_[slot];
            if (s.value) {
                visit((static_cast<std::uint64_t>(s.generation) << 32) | slot, *s.value);
            }
        }
    }

    std::size_t Size() const { return size_; }

private:
    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 1;  // starts at 1 so that no key is 0, the "no handle" value
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t size_ = 0;
};

}  // namespace engine::nav
