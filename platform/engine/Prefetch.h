#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Asks memory for the bytes at `at` without waiting for them.
inline void PrefetchBytes(const void* at, std::size_t bytes) {
    constexpr std::size_t kLine = 64;
    for (std::size_t offset = 0; offset < bytes; offset += kLine) {
        __builtin_prefetch(static_cast<const char*>(at) + offset);
    }
}

template <class T>
void PrefetchObject(const T& object) {
    PrefetchBytes(&object, sizeof(T));
}

// Calls work(item) for every item of the list, in order, skipping null entries. The items lie wherever they were
// made, so a loop over a thousand of them otherwise waits on memory once or twice for each. This asks for each item
// kAhead entries before work reaches it, and calls ahead(item) half as far ahead, once the item itself has arrived,
// so that it can ask for what the item points to (its transform, say). The list is read by index: entries work
// appends wait for the next walk, and entries it clears are skipped.
template <class T, class Ahead, class Work>
void ForEachPrefetched(const std::vector<T*>& list, Ahead ahead, Work work) {
    constexpr std::size_t kAhead = 8;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count && list[i + kAhead]) {
            PrefetchObject(*list[i + kAhead]);
        }
        if (i + kAhead / 2 < count && list[i + kAhead / 2]) {
            ahead(*list[i + kAhead / 2]);
        }
        if (T* item = list[i]) {
            work(*item);
        }
    }
}

// ForEachPrefetched with nothing asked for beyond the items themselves.
template <class T, class Work>
void ForEachPrefetched(const std::vector<T*>& list, Work work) {
    ForEachPrefetched(
        list, [](const T&) {}, work);
}

}  // namespace engine
