#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

namespace engine {

// Names an object a library world holds for us: a physics body, a navigation agent or obstacle. The tag keeps the
// kinds apart. Zero names nothing, and the default handle is zero.
//
// A handle carries its generation, so a stale handle never reaches the object that took its place: navigation
// handles are a slot and that slot's generation (navigation/SlotMap.h); a physics world never reuses a body number,
// so the number itself plays the generation's part. Handles order by value, which the physics world's event order
// relies on.
template <class Tag, class Value = std::uint32_t>
struct Handle {
    Value value = 0;

    // The handle naming nothing, for readers who prefer a name to `{}`.
    static const Handle None;

    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr auto operator<=>(Handle, Handle) = default;

    friend std::ostream& operator<<(std::ostream& out, Handle handle) {
        return out << Tag::kName << ' ' << handle.value;
    }
};

template <class Tag, class Value>
inline constexpr Handle<Tag, Value> Handle<Tag, Value>::None{};

}  // namespace engine

template <class Tag, class Value>
struct std::hash<engine::Handle<Tag, Value>> {
    std::size_t operator()(engine::Handle<Tag, Value> handle) const noexcept {
        return std::hash<Value>{}(handle.value);
    }
};
