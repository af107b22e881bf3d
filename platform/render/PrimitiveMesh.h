#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/effects/Primitive.h"

namespace render {

struct MeshVertex {
    engine::Vector3 position;
    engine::Vector3 normal;  // unit length, pointing out of the shape
};

// Triangles of one primitive, made once for the whole run. Every shape fills the unit cube centred on the origin
// (the plane lies at y = 0) and is convex. Each triangle's corners a, b, c are ordered so that (b - a) × (c - a)
// points out of the shape along the normals.
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    static PrimitiveMesh Build(engine::Primitive primitive);
};

}  // namespace render
