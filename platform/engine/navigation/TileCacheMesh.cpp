/*
 * Builds a Detour navigation mesh that can be changed by obstacles at run time. Construction
 * rasterises the geometry into layers, stores them in the tile cache, builds the mesh tiles from
 * them and last opens a query on the mesh. Carve and Uncarve then queue changes, and Flush applies
 * them by rebuilding the touched tiles. The counters follow what waits inside the tile cache, so
 * they must change together with each request made to it.
 */
#include "platform/engine/navigation/TileCacheMesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/navigation/DetourVectors.h"
#include "platform/engine/navigation/NavChecks.h"
#include "platform/engine/navigation/ObstacleCarving.h"
#include "platform/engine/navigation/TileRasterizer.h"

namespace engine::nav {

namespace {

constexpr unsigned short kWalkableFlag = 1;
// How far, in cells, a simplified outline edge may stray from the raw one; a larger value gives
// fewer vertices and looser edges.
constexpr float kMaxSimplificationError = 1.3f;
// Size of the query's node pool; a path search that uses it up ends with a partial path.
constexpr int kQueryNodes = 8192;
// Detour packs salt, tile and polygon into 32 bits and wants 10 for the salt; 12 tile bits leave 1024 polygons a tile.
constexpr int kMaxTileBits = 12;
constexpr int kPolyRefBits = 22;
// The tile cache silently drops obstacle requests beyond 64 queued, and tiles beyond 64 waiting to be rebuilt, so
// the queue is flushed before either could overflow.
constexpr int kMaxQueuedRequests = 64;
constexpr int kMaxQueuedTiles = 64;
// ...and it rebuilds at most this many tiles for one obstacle, so bigger obstacles are cut into pieces.
constexpr int kMaxTilesPerPiece = DT_MAX_TOUCHED_TILES;

// Fails without touching either output when the data does not fit, so a caller must check the
// status before it reads the size.
dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int room, int* written) {
    if (size > room) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(to, from, static_cast<std::size_t>(size));
    *written = size;
    return DT_SUCCESS;
}

}  // namespace

// A plain copy never grows, so the input size is also the upper bound.
int PassThroughCompressor::maxCompressedSize(const int bufferSize) {
    return bufferSize;
}

dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                         const int maxCompressedSize, int* compressedSize) {
    return Copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                           unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    return Copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
}

void FlagWalkablePolygons::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // A polygon with no flag bits matches no query filter, so null areas stay out of searches.
        polyFlags[i] = polyAreas[i] != DT_TILECACHE_NULL_AREA ? kWalkableFlag : 0;
    }
}

TileCacheMesh::TileCacheMesh(const NavGeometry& geometry, const NavBuildSettings& settings) : settings_(settings) {
    TileRasterizer rasterizer(geometry, settings);
    std::vector<TileLayer> layers;
    // All layers are gathered before anything is allocated, because their total fixes both the
    // capacity of the cache and the split of the reference bits below.
    for (int z = 0; z < rasterizer.TilesZ(); ++z) {
        for (int x = 0; x < rasterizer.TilesX(); ++x) {
            std::vector<TileLayer> tile = rasterizer.Rasterize(x, z);
            std::move(tile.begin(), tile.end(), std::back_inserter(layers));
        }
    }
    // Counting at least one keeps the capacity and the logarithm valid when no layer came out.
    // Five layers round up to 8, which takes 3 tile bits and leaves 19 for polygons.
    const int tileCount = std::max(1, static_cast<int>(layers.size()));
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(tileCount))));
    Require(tileBits <= kMaxTileBits,
            "Navigation geometry needs more than " + std::to_string(1 << kMaxTileBits) +
                " tile layers; raise the tile size.",
            "geometry");

    // The cache and the mesh get the same origin and the same tile size in world units, so a tile
    // coordinate means the same place in both.
    const Vec3 origin = In(rasterizer.BoundsMin());
    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, origin.v);
    cacheParams.cs = settings.cellSize;
    cacheParams.ch = settings.cellHeight;
    cacheParams.width = settings.tileSize;
    cacheParams.height = settings.tileSize;
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentMaxClimb;
    cacheParams.maxSimplificationError = kMaxSimplificationError;
    cacheParams.maxTiles = tileCount;
    cacheParams.maxObstacles = settings.maxObstacles;
    tileCache_.reset(dtAllocTileCache());
    if (!tileCache_ || dtStatusFailed(tileCache_->init(&cacheParams, &allocator_, &compressor_, &meshProcess_))) {
        throw InvalidOperationError("The navigation tile cache could not be created: out of memory.");
    }

    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, origin.v);
    meshParams.tileWidth = rasterizer.TileWorldSize();
    meshParams.tileHeight = rasterizer.TileWorldSize();
    meshParams.maxTiles = tileCount;
    meshParams.maxPolys = 1 << (kPolyRefBits - tileBits);
    navMesh_.reset(dtAllocNavMesh());
    if (!navMesh_ || dtStatusFailed(navMesh_->init(&meshParams))) {
        throw InvalidOperationError("The navigation mesh could not be created: out of memory.");
    }

    // Recast rounds a surface up to the top of its voxel, so polygons float up to a cell height above the ground;
    // lowering every layer half a cell centres that error on the true surface.
    const Vector3 halfCellDown{0, -settings.cellHeight / 2, 0};
    for (const TileLayer& layer : layers) {
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        // The cache's grid is flat and calls its second axis y, which is the world's z; the same
        // holds for height, miny and maxy. The grid sizes are stored in one byte each, so a layer
        // may be at most 255 cells wide or deep.
        header.tx = layer.tileX;
        header.ty = layer.tileZ;
        // Layers that lie above each other share tx and ty, and this index tells them apart.
        header.tlayer = layer.index;
        dtVcopy(header.bmin, In(layer.boundsMin + halfCellDown).v);
        dtVcopy(header.bmax, In(layer.boundsMax + halfCellDown).v);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minX);
        header.maxx = static_cast<unsigned char>(layer.maxX);
        header.miny = static_cast<unsigned char>(layer.minZ);
        header.maxy = static_cast<unsigned char>(layer.maxZ);
        header.hmin = static_cast<unsigned short>(layer.minHeight);
        header.hmax = static_cast<unsigned short>(layer.maxHeight);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor_, &header, layer.heights.data(), layer.areas.data(),
                                                 layer.connections.data(), &data, &size))) {
            throw InvalidOperationError("A navigation tile layer could not be stored: out of memory.");
        }
        // With this flag the cache takes over the buffer and frees it later. If the tile is
        // refused, ownership stays here and the buffer has to be freed by hand.
        if (dtStatusFailed(tileCache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            throw InvalidOperationError("A navigation tile layer could not be stored: out of memory.");
        }
    }
    for (int z = 0; z < rasterizer.TilesZ(); ++z) {
        for (int x = 0; x < rasterizer.TilesX(); ++x) {
            // One call builds all the layers stored at a grid position, so it runs after every
            // layer has been added. A position without layers succeeds and builds nothing.
            if (dtStatusFailed(tileCache_->buildNavMeshTilesAt(x, z, navMesh_.get()))) {
                throw InvalidOperationError("A navigation tile could not be built: out of memory.");
            }
        }
    }

    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(navMesh_.get(), kQueryNodes))) {
        throw InvalidOperationError("The navigation query could not be created: out of memory.");
    }
}

// Sees the mesh as the last rebuild left it: obstacle changes still in the queue do not affect the
// result until Flush has run.
std::optional<Placement> TileCacheMesh::Place(Vector3 point, Vector3 extents) const {
    const Vec3 center = In(point);
    const Vec3 reach = In(extents);
    Placement placed;
    float nearest[3];
    // Finding no polygon still counts as success in Detour and leaves the reference 0, so both
    // have to be tested.
    if (dtStatusFailed(query_->findNearestPoly(center.v, reach.v, &filter_, &placed.ref, nearest)) || !placed.ref) {
        return std::nullopt;
    }
    placed.point = Out(nearest);
    // Detour returns the nearest of the polygons whose bounds overlap the box, even when that point lies outside it.
    const Vector3 off = placed.point - point;
    if (std::abs(off.x) > extents.x || std::abs(off.y) > extents.y || std::abs(off.z) > extents.z) {
        return std::nullopt;
    }
    return placed;
}

// Counts tile layers rather than grid positions, using the same bounds the cache will use. The
// result stops at 64, which is enough to make SplitBox go on halving and is also the most that
// Reserve can fit into an empty queue.
int TileCacheMesh::CountTiles(const NavBox& box) const {
    constexpr int kCountLimit = 64;
    dtCompressedTileRef tiles[kCountLimit];
    Vector3 min, max;
    nav::CacheBounds(box, min, max);
    const Vec3 bmin = In(min), bmax = In(max);
    int count = 0;
    tileCache_->queryTiles(bmin.v, bmax.v, tiles, &count, kCountLimit);
    return count;
}

// Has to run before the request is handed to the cache, since it may flush to make room. With 60
// tiles queued, a piece touching 6 would reach 66, so the queue is emptied first and the count
// restarts at 6. A caller whose request is refused must take its share back.
void TileCacheMesh::Reserve(int tiles) {
    if (queuedRequests_ + 1 > kMaxQueuedRequests || queuedTiles_ + tiles > kMaxQueuedTiles) {
        Flush();
    }
    ++queuedRequests_;
    queuedTiles_ += tiles;
}

std::vector<ObstaclePiece> TileCacheMesh::Carve(const NavBox& box) {
    const std::vector<NavBox> boxes = nav::SplitBox(
        nav::Straightened(nav::CarvedBox(box, settings_)), [this](const NavBox& piece) { return CountTiles(piece); },
        kMaxTilesPerPiece);
    const int room = tileCache_->getParams()->maxObstacles;
    // A removed piece keeps its slot until an update has processed the removal, so flushing helps
    // only when some are leaving. With room for 100, 98 in the cache and 3 leaving, 4 new pieces
    // do not fit at first; after the flush 95 remain and they do.
    if (piecesInCache_ + static_cast<int>(boxes.size()) > room && piecesLeaving_ > 0) {
        Flush();  // frees the slots of removed obstacles
    }
    // Tested before the first request, so running out of room leaves the obstacle without any of
    // its pieces added.
    if (piecesInCache_ + static_cast<int>(boxes.size()) > room) {
        throw InvalidOperationError("The navigation mesh has room for " + std::to_string(room) +
                                    " obstacle pieces; raise maxObstacles.");
    }
    std::vector<ObstaclePiece> pieces;
    for (const NavBox& piece : boxes) {
        // The tile count is kept with the piece because removing it later rebuilds tiles too, and
        // Uncarve reserves that many.
        ObstaclePiece carved{0, CountTiles(piece)};
        Reserve(carved.tiles);
        Vector3 min, max;
        nav::CacheBounds(piece, min, max);
        const Vec3 bmin = In(min), bmax = In(max);
        const Vec3 center = In(piece.center);
        const Vec3 half = In(piece.halfExtents);
        const dtStatus status =
            piece.yRotation == 0
                ? tileCache_->addBoxObstacle(bmin.v, bmax.v, &carved.ref)
                : tileCache_->addBoxObstacle(center.v, half.v, piece.yRotation * math::kDeg2Rad, &carved.ref);
        if (dtStatusFailed(status)) {
            // Reserve had already counted this request, so its share is taken back; the pieces
            // added before it are then withdrawn through Uncarve.
            --queuedRequests_;
            queuedTiles_ -= carved.tiles;
            Uncarve(pieces);
            throw InvalidOperationError("A navigation obstacle could not be added.");
        }
        ++piecesInCache_;
        pieces.push_back(carved);
    }
    return pieces;
}

void TileCacheMesh::Uncarve(const std::vector<ObstaclePiece>& pieces) {
    for (const ObstaclePiece& piece : pieces) {
        Reserve(piece.tiles);
        if (dtStatusSucceed(tileCache_->removeObstacle(piece.ref))) {
            // The piece still counts in piecesInCache_ as well, until Flush subtracts it once its
            // slot is free.
            ++piecesLeaving_;
        } else {
            --queuedRequests_;
            queuedTiles_ -= piece.tiles;
        }
    }
}

void TileCacheMesh::Flush() {
    if (queuedRequests_ == 0) {
        return;
    }
    // One update rebuilds one tile; the queue holds at most kMaxQueuedTiles, so this ends well inside the bound.
    bool upToDate = false;
    for (int i = 0; !upToDate && i <= 2 * kMaxQueuedTiles + 2; ++i) {
        // When no tiles are waiting, an update first turns the queued requests into a list of
        // tiles, then rebuilds one of them. Zero is the elapsed time, as nothing here depends on
        // it.
        tileCache_->update(0, navMesh_.get(), &upToDate);
    }
    queuedRequests_ = 0;
    queuedTiles_ = 0;
    // The removals have been processed by now, so their slots can be given to new pieces.
    piecesInCache_ -= piecesLeaving_;
    piecesLeaving_ = 0;
    // Carve and Uncarve may flush on their own, so the change is recorded here, at the one place
    // where tiles are rebuilt, for TakeRebuilt to report.
    rebuilt_ = true;
}

}  // namespace engine::nav
