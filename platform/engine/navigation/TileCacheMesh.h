#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/navigation/FreedBy.h"
#include "platform/engine/navigation/NavBuildSettings.h"
#include "platform/engine/navigation/NavGeometry.h"

// Shows Detour types: only the navigation library's own sources include it.
namespace engine::nav {

struct ObstaclePiece {
    dtObstacleRef ref = 0;
    int tiles = 0;
};

struct Placement {
    dtPolyRef ref = 0;
    Vector3 point;
};

// Layers are stored as they are: they are small next to the meshes built from them, and a copy is the cheapest codec.
struct PassThroughCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed, int maxCompressedSize,
                      int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer, int maxBufferSize,
                        int* bufferSize) override;
};

// Detour's query filters pass only polygons with a flag set; every polygon the tile cache keeps is walkable ground
// (obstacles and blocked volumes leave holes, not polygons of their own).
struct FlagWalkablePolygons final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

// A built navigation mesh: the tile cache that keeps each tile's layers, the navigation mesh rebuilt from them
// around obstacles, the query on it, and the queue of obstacle changes between them. The tile cache silently drops
// requests beyond its queue, so this type flushes before the queue could overflow. Construction throws
// ArgumentError for geometry needing too many tiles and InvalidOperationError when Detour runs out of memory.
class TileCacheMesh {
public:
    TileCacheMesh(const NavGeometry& geometry, const NavBuildSettings& settings);
    TileCacheMesh(const TileCacheMesh&) = delete;
    TileCacheMesh& operator=(const TileCacheMesh&) = delete;

    dtNavMesh* NavMesh() const { return navMesh_.get(); }
    const dtNavMeshQuery& Query() const { return *query_; }
    // Path corridors take the query by pointer to non-const.
    dtNavMeshQuery& Query() { return *query_; }
    const dtQueryFilter& Filter() const { return filter_; }

    // The mesh point nearest to `point` within `extents` along every axis.
    std::optional<Placement> Place(Vector3 point, Vector3 extents) const;

    // Queues the box's pieces; throws InvalidOperationError, with nothing queued, when they do not fit.
    std::vector<ObstaclePiece> Carve(const NavBox& box);
    void Uncarve(const std::vector<ObstaclePiece>& pieces);
    bool HasQueue() const { return queuedRequests_ > 0; }
    // Rebuilds the tiles the queue touches.
    void Flush();
    // Whether tiles were rebuilt since the last call; flushes also happen inside Carve and Uncarve.
    bool TakeRebuilt() { return std::exchange(rebuilt_, false); }

private:
    int CountTiles(const NavBox& box) const;
    void Reserve(int tiles);

    NavBuildSettings settings_;
    PassThroughCompressor compressor_;
    FlagWalkablePolygons meshProcess_;
    dtTileCacheAlloc allocator_;
    // Declared after what they point to, so they go first.
    Owned<dtNavMesh, dtFreeNavMesh> navMesh_;
    Owned<dtTileCache, dtFreeTileCache> tileCache_;
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query_;
    dtQueryFilter filter_;
    int queuedRequests_ = 0, queuedTiles_ = 0;
    int piecesInCache_ = 0, piecesLeaving_ = 0;
    bool rebuilt_ = false;
};

}  // namespace engine::nav
