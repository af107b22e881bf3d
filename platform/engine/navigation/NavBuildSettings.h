#pragma once

#include "platform/engine/Math.h"

namespace engine {

// How a navigation mesh is voxelised and queried. The agent values describe the unit the mesh is carved for: every
// agent walks the same mesh, kept a radius away from walls and obstacles.
struct NavBuildSettings {
    float cellSize = 0.2f;        // horizontal voxel size, metres
    float cellHeight = 0.1f;      // vertical voxel size, metres
    float agentHeight = 2.0f;     // clearance a walkable surface needs above it
    float agentRadius = 0.4f;     // distance kept from walls and obstacles
    float agentMaxClimb = 0.4f;   // highest step between neighbouring surfaces
    float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees
    int tileSize = 32;            // cells along one side of a tile; an obstacle change rebuilds the tiles it touches

    int maxObstacles = 1024;  // obstacle pieces the mesh has room for (a long obstacle takes several)
    int maxAgents = 256;      // agents the crowd makes room for at once; it grows past them

    // Half size of the box searched around a point to put it on the mesh (a path end, a destination, an agent's
    // position). A point with no walkable surface inside this box is off the mesh.
    Vector3 searchExtents{2.0f, 4.0f, 2.0f};
    // A path that stops farther than this (horizontally) from the requested target is only partial.
    float pathEndTolerance = 0.5f;
};

}  // namespace engine
