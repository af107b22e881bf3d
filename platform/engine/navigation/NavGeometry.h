#pragma once

#include <array>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// A box turned about the up axis by yRotation degrees, the way Quaternion::Euler({0, yRotation, 0}) turns it.
struct NavBox {
    Vector3 center;
    Vector3 halfExtents;
    float yRotation = 0;

    // The four corners of the box's outline, in order around it, at the height of its centre.
    std::array<Vector3, 4> Outline() const;
    // Whether the point lies inside the box's outline, seen from above.
    bool ContainsFromAbove(Vector3 point) const;
};

// The world a navigation mesh is built from: solid triangles (floors, walls, ramps) and volumes kept off the mesh.
// Every triangle is solid; those facing up no steeper than the agent's slope are walkable. Winding tells up from down:
// a triangle faces up when its corners run clockwise seen from above, x to the right and z forward.
struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
    // Walkable surfaces inside these volumes never become part of the mesh (water, restricted ground); the mesh also
    // keeps an agent radius away from them.
    std::vector<NavBox> blockedVolumes;

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    // A solid box with outward-facing sides: its top is walkable ground, its sides are walls.
    void AddBox(const NavBox& box);
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace engine
