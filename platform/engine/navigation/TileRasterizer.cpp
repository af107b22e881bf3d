/*
 * Runs the Recast voxel steps for one tile at a time and hands back its walkable layers as plain
 * data. The constructor measures the geometry, fixes the tile grid, converts the agent's size to
 * voxels and sorts the triangles by tile. Rasterize then reads that shared state without changing
 * it, so tiles can be asked for in any order. The geometry is held by reference and must outlive
 * the rasterizer.
 */
#include "platform/engine/navigation/TileRasterizer.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/navigation/FreedBy.h"

namespace engine::nav {

namespace {

// Marked as never returning, so the code after each failed allocation check can rely on its
// pointer.
[[noreturn]] void TileFailed(int tileX, int tileZ) {
    throw InvalidOperationError("Navigation tile (" + std::to_string(tileX) + ", " + std::to_string(tileZ) +
                                ") could not be built: out of memory.");
}

}  // namespace

TileRasterizer::TileRasterizer(const NavGeometry& geometry, const NavBuildSettings& settings)
    : geometry_(geometry), settings_(settings) {
    // Recast reads vertices as a flat run of x, y, z floats, so they are copied into that form
    // once and shared by all tiles.
    coordinates_.reserve(geometry.vertices.size() * 3);
    for (const Vector3& v : geometry.vertices) {
        coordinates_.insert(coordinates_.end(), {v.x, v.y, v.z});
    }
    float bmin[3], bmax[3];
    rcCalcBounds(coordinates_.data(), static_cast<int>(geometry.vertices.size()), bmin, bmax);
    boundsMin_ = {bmin[0], bmin[1], bmin[2]};
    boundsMax_ = {bmax[0], bmax[1], bmax[2]};

    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(bmin, bmax, settings.cellSize, &cellsX, &cellsZ);
    // Rounds up so that a part tile at the far edge is kept: 65 cells with 32 to a tile give 3
    // tiles. Geometry with no extent along an axis still gets one.
    tilesX_ = std::max(1, (cellsX + settings.tileSize - 1) / settings.tileSize);
    tilesZ_ = std::max(1, (cellsZ + settings.tileSize - 1) / settings.tileSize);

    // Each rounding goes against the agent, so the mesh does not promise more than it can do. With
    // cells of 0.3, a height of 2 becomes 7 voxels, a climb of 0.5 becomes 1 and a radius of 0.5
    // becomes 2.
    walkableHeight_ = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
    walkableClimb_ = static_cast<int>(std::floor(settings.agentMaxClimb / settings.cellHeight));
    walkableRadius_ = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
    // Erosion at a tile's edge depends on ground up to a radius beyond it; the other 3 cells are
    // padding.
    border_ = walkableRadius_ + 3;

    // Sort each triangle into every tile whose rasterised area (the tile plus its border) its outline overlaps.
    trianglesOfTile_.resize(static_cast<std::size_t>(tilesX_) * tilesZ_);
    const float tile = TileWorldSize();
    const float margin = border_ * settings.cellSize;
    // Gives the first and last tile an extent touches along one axis. With tiles of 16 and a
    // margin of 1, an extent of 15.5 to 15.8 reaches tiles 0 and 1. Near the outer edges the
    // margin points outside the grid, as -1 for an extent starting at the origin, and the clamp
    // brings that back.
    auto tileRange = [&](float lo, float hi, float origin, int count) {
        const int first = static_cast<int>(std::floor((lo - origin - margin) / tile));
        const int last = static_cast<int>(std::floor((hi - origin + margin) / tile));
        return std::pair{std::clamp(first, 0, count - 1), std::clamp(last, 0, count - 1)};
    };
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        const Vector3& a = geometry.vertices[geometry.indices[3 * t]];
        const Vector3& b = geometry.vertices[geometry.indices[3 * t + 1]];
        const Vector3& c = geometry.vertices[geometry.indices[3 * t + 2]];
        const auto [x0, x1] = tileRange(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), boundsMin_.x, tilesX_);
        const auto [z0, z1] = tileRange(std::min({a.z, b.z, c.z}), std::max({a.z, b.z, c.z}), boundsMin_.z, tilesZ_);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // Tiles are stored row by row along x, and Rasterize finds its list with the same
                // formula. A triangle near an edge is listed in several tiles.
                trianglesOfTile_[static_cast<std::size_t>(z) * tilesX_ + x].push_back(t);
            }
        }
    }
}

float TileRasterizer::TileWorldSize() const {
    return settings_.tileSize * settings_.cellSize;
}

std::vector<TileLayer> TileRasterizer::Rasterize(int tileX, int tileZ) const {
    const std::vector<int>& triangles = trianglesOfTile_[static_cast<std::size_t>(tileZ) * tilesX_ + tileX];
    if (triangles.empty()) {
        return {};
    }
    rcContext context(false);
    const float cs = settings_.cellSize;
    const float ch = settings_.cellHeight;
    const float tile = TileWorldSize();
    const int side = settings_.tileSize + 2 * border_;
    // The grid starts a border outside the tile, so the tile's own first cell lies border_ cells
    // in. Vertically it spans the whole geometry, which gives all tiles the same height origin.
    const float bmin[3] = {boundsMin_.x + tileX * tile - border_ * cs, boundsMin_.y,
                           boundsMin_.z + tileZ * tile - border_ * cs};
    const float bmax[3] = {boundsMin_.x + (tileX + 1) * tile + border_ * cs, boundsMax_.y,
                           boundsMin_.z + (tileZ + 1) * tile + border_ * cs};

    std::vector<int> corners;
    corners.reserve(triangles.size() * 3);
    for (int t : triangles) {
        // Only the indices are picked out per tile; they still point into the shared vertex array.
        corners.insert(corners.end(), geometry_.indices.begin() + 3 * t, geometry_.indices.begin() + 3 * t + 3);
    }
    const int count = static_cast<int>(triangles.size());
    const int vertexCount = static_cast<int>(geometry_.vertices.size());
    // Triangles start as not walkable and those within the slope limit are then marked. Steep ones
    // are still rasterised, so they stand as solid obstacles.
    std::vector<unsigned char> areas(triangles.size(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, settings_.agentMaxSlope, coordinates_.data(), vertexCount, corners.data(), count,
                            areas.data());

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, side, side, bmin, bmax, cs, ch) ||
        !rcRasterizeTriangles(&context, coordinates_.data(), vertexCount, corners.data(), areas.data(), count, *solid,
                              walkableClimb_)) {
        TileFailed(tileX, tileZ);
    }
    // The order matters: this filter makes low steps walkable again, and the next two then remove
    // those at ledges or without headroom.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb_, *solid);
    rcFilterLedgeSpans(&context, walkableHeight_, walkableClimb_, *solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight_, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, walkableHeight_, walkableClimb_, *solid, *compact)) {
        TileFailed(tileX, tileZ);
    }
    // The compact field holds all that the later steps read, so the larger solid one is released
    // early to keep peak memory down.
    solid.reset();
    // Blocked volumes go in before erosion, so the mesh keeps an agent radius from them as it does from walls.
    for (const NavBox& box : geometry_.blockedVolumes) {
        float outline[12];
        const auto points = box.Outline();
        for (int i = 0; i < 4; ++i) {
            outline[3 * i] = points[i].x;
            outline[3 * i + 1] = points[i].y;
            outline[3 * i + 2] = points[i].z;
        }
        // Clears cells inside the turned outline whose floor lies between the box's bottom and
        // top, so floors above or below it stay walkable.
        rcMarkConvexPolyArea(&context, outline, 4, box.center.y - box.halfExtents.y, box.center.y + box.halfExtents.y,
                             RC_NULL_AREA, *compact);
    }
    // After this the mesh marks where the agent's centre may stand. Obstacles are carved later,
    // from the stored layers, which is why CarvedBox has to add the radius itself.
    if (!rcErodeWalkableArea(&context, walkableRadius_, *compact)) {
        TileFailed(tileX, tileZ);
    }

    Owned<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    // Passing the border cuts it off again, so a layer covers just the tile's own cells.
    if (!layers || !rcBuildHeightfieldLayers(&context, *compact, border_, walkableHeight_, *layers)) {
        TileFailed(tileX, tileZ);
    }

    std::vector<TileLayer> result;
    result.reserve(layers->nlayers);
    for (int i = 0; i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& from = layers->layers[i];
        const std::size_t cells = static_cast<std::size_t>(from.width) * from.height;
        TileLayer& to = result.emplace_back();
        to.tileX = tileX;
        to.tileZ = tileZ;
        to.index = i;
        to.boundsMin = {from.bmin[0], from.bmin[1], from.bmin[2]};
        to.boundsMax = {from.bmax[0], from.bmax[1], from.bmax[2]};
        to.width = from.width;
        to.height = from.height;
        to.minX = from.minx;
        to.maxX = from.maxx;
        // Recast names the grid's second axis y, which is the world's z.
        to.minZ = from.miny;
        to.maxZ = from.maxy;
        to.minHeight = from.hmin;
        to.maxHeight = from.hmax;
        // The layer set frees its arrays when this method returns, so the cells are copied out.
        to.heights.assign(from.heights, from.heights + cells);
        to.areas.assign(from.areas, from.areas + cells);
        to.connections.assign(from.cons, from.cons + cells);
    }
    return result;
}

}  // namespace engine::nav
