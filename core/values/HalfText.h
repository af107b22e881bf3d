#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace TorvaneInt::SmartVariables {

// One half of a value's per-run scrambled text. The text forms of a type have a longest length, so a half has one
// too, and it lives inside the value: stores, reads and copies of scrambled values never reach for the heap.
template <std::size_t Capacity>
class HalfText {
public:
    static_assert(Capacity < 256, "the length is kept in one byte");
    static constexpr std::size_t kCapacity = Capacity;

    std::string_view View() const { return {chars_, size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }

    // Empties the block and makes the half `size` characters long; the caller writes them to the result.
    char* Fill(std::size_t size) {
        assert(size <= kCapacity);
        std::memset(chars_, 0, kCapacity);
        size_ = static_cast<std::uint8_t>(size);
        return chars_;
    }
    // All kCapacity characters, of which the first size() are the half, for copies of the whole block.
    const char* Block() const { return chars_; }

private:
    char chars_[kCapacity] = {};
    std::uint8_t size_ = 0;
};

// The half of a text's scrambled text: texts have no longest length, so this one grows as it needs.
class GrowingHalfText {
public:
    std::string_view View() const { return chars_; }
    std::size_t size() const { return chars_.size(); }
    bool empty() const { return chars_.empty(); }
    void clear() { chars_.clear(); }
    char* Fill(std::size_t size) {
        chars_.assign(size, '\0');
        return chars_.data();
    }

private:
    std::string chars_;
};

}  // namespace TorvaneInt::SmartVariables
