#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/navigation/NavBuildSettings.h"
#include "platform/engine/navigation/NavGeometry.h"

namespace engine {

class NavigationSystem;

// The walkable ground of a stage: when its object becomes active it builds the navigation mesh from the scenery
// colliders under it, and owns that mesh until it is disabled, deactivated or destroyed, which frees it. One mesh is
// loaded at a time: a surface that builds replaces the mesh of the one before. Agents and obstacles outlive the mesh
// and go back on the next one.
//
// Scenery is every enabled, solid (not trigger) BoxVolume and GroundVolume on this object and its active
// children, in world space: a box gives its six sides (its top is ground, tall sides are walls), a ground its
// rectangle. Left out are colliders that move (under a MovingBody) and those on or under an object that carries a
// NavBlocker or a NavAgent between the collider and this surface: obstacles are carved in and out while the
// game runs, and agents walk.
class NavGround : public Component {
public:
    // Builds the mesh now and takes it over. Throws ArgumentError when there is no scenery or a setting is out of
    // range; the mesh loaded before then stays as it was.
    void BuildNavMesh();
    // True while the loaded mesh is this surface's.
    bool ownsNavMesh() const;

    // The scenery's triangles in world space, as BuildNavMesh sees them now.
    NavGeometry CollectGeometry() const;

    NavBuildSettings buildSettings() const;
    // Takes the values this surface has fields for; the others keep their defaults. Used at the next build.
    void SetBuildSettings(const NavBuildSettings& settings);

    void OnActivate() final;
    void OnDeactivate() final;
    ~NavGround() override;

    static void Register(engine::TypeRegistry& types);

private:
    void ReleaseMesh();

    float _agentRadius = 0.5f;  // the mesh keeps this far from walls and obstacles
    float _agentHeight = 2.0f;  // headroom ground needs to be walkable
    float _maxClimb = 0.4f;     // highest step walked up
    float _maxSlope = 45.0f;    // steepest walkable slope, degrees
    float _cellSize = 0.2f;     // horizontal detail, metres
    float _cellHeight = 0.1f;   // vertical detail, metres
    // Cells along a tile's side; an obstacle change rebuilds the tiles it touches. Tiles of 6.4 m keep the rebuild
    // after a gate falls within the cost of an ordinary step.
    std::int32_t _tileSize = 32;

    NavigationSystem* system_ = nullptr;  // the navigation this surface last built in
};

}  // namespace engine
