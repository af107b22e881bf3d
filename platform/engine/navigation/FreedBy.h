#pragma once

#include <memory>

namespace engine::nav {

// Owns a library object released by the library's own free function: Owned<dtNavMesh, dtFreeNavMesh>.
template <auto Free>
struct FreedBy {
    template <class T>
    void operator()(T* p) const {
        Free(p);
    }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, FreedBy<Free>>;

}  // namespace engine::nav
