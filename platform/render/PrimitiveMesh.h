#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/effects/MeshAsset.h"
#include "platform/engine/effects/Primitive.h"

namespace render {

struct MeshVertex {
    engine::Vector3 position;
    engine::Vector3 normal;  // unit length, pointing out of the shape
};

// Triangles of one primitive at one level of detail, made once for the whole run. Every shape lies within the unit
// cube centred on the origin, reaching its faces at the finest level (the plane lies at y = 0), and is convex. Each
// triangle's corners a, b, c are ordered so that (b - a) × (c - a) points out of the shape along the normals.
struct PrimitiveMesh {
    // Level 0 is the finest (16 sides around); each next one has fewer sides and rings, down to 4 sides. A box and
    // a plane are the same at every level.
    static constexpr int LEVELS = 4;

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    // A level outside 0 .. LEVELS - 1 is taken as the nearest one.
    static PrimitiveMesh Build(engine::Primitive primitive, int level = 0);
    static std::size_t TriangleCount(engine::Primitive primitive, int level);
    static std::size_t TriangleCount(const engine::MeshAsset& mesh, int level);
    // The finest level at which the mesh keeps within its triangle budget; the coarsest where none does.
    static int FinestLevelWithin(const engine::MeshAsset& mesh);
    // The level that draws a primitive this many pixels across round enough: its outline within about a pixel.
    static int LevelFor(float pixelsAcross);
};

}  // namespace render
