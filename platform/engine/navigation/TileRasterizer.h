#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/navigation/NavBuildSettings.h"
#include "platform/engine/navigation/NavGeometry.h"

namespace engine::nav {

// One walkable layer of one tile: the voxel heights, areas and connections the tile cache keeps, so that the tile's
// polygons can be rebuilt around obstacles without touching the source triangles again.
struct TileLayer {
    int tileX = 0, tileZ = 0, index = 0;
    Vector3 boundsMin, boundsMax;
    int width = 0, height = 0;
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;  // the usable part of the grid
    int minHeight = 0, maxHeight = 0;
    std::vector<unsigned char> heights, areas, connections;
};

// Turns the build geometry into tile layers, one tile at a time. The triangles are sorted into tiles once, so each
// tile rasterises only what overlaps it.
class TileRasterizer {
public:
    TileRasterizer(const NavGeometry& geometry, const NavBuildSettings& settings);
    TileRasterizer(const TileRasterizer&) = delete;
    TileRasterizer& operator=(const TileRasterizer&) = delete;

    Vector3 BoundsMin() const { return boundsMin_; }
    int TilesX() const { return tilesX_; }
    int TilesZ() const { return tilesZ_; }
    float TileWorldSize() const;

    // The walkable layers of the tile; none when nothing walkable falls into it.
    std::vector<TileLayer> Rasterize(int tileX, int tileZ) const;

private:
    const NavGeometry& geometry_;
    NavBuildSettings settings_;
    Vector3 boundsMin_, boundsMax_;
    int tilesX_ = 0, tilesZ_ = 0;
    // The agent's size in voxels, and the margin each tile rasterises beyond its edges so that carving near an edge
    // agrees with the neighbouring tile.
    int walkableHeight_ = 0, walkableClimb_ = 0, walkableRadius_ = 0, border_ = 0;
    std::vector<float> coordinates_;
    std::vector<std::vector<int>> trianglesOfTile_;
};

}  // namespace engine::nav
