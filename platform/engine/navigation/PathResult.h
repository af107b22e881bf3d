#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class PathStatus {
    Complete,  // the path ends at the requested target
    Partial,   // the path ends at the reachable point nearest to the target
    Invalid,   // the start or the target could not be placed on the mesh
};

struct PathResult {
    PathStatus status = PathStatus::Invalid;
    // The turning points from the start to the end of the path, both included; empty when invalid.
    std::vector<Vector3> corners;
};

}  // namespace engine
