#pragma once

#include "platform/engine/Math.h"

namespace engine::nav {

// Detour takes and gives points as float[3].
struct Vec3 {
    float v[3];
};

inline Vec3 In(Vector3 p) {
    return {{p.x, p.y, p.z}};
}

inline Vector3 Out(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace engine::nav
