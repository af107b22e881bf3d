/*
 * Turns away bad navigation input by throwing ArgumentError at the first rule broken. The Check
 * functions pass their rules one after another to Require, so a caller with several bad values
 * hears of the earliest one only. Values are neither corrected nor kept. NavWorld::Build runs the
 * geometry and settings checks before it makes a mesh, so a refused build leaves the loaded mesh
 * as it was.
 */
#include "platform/engine/navigation/NavChecks.h"

#include <cmath>

#include "platform/engine/Errors.h"

namespace engine::nav {

namespace {

// Infinity passes v > 0, so it takes isfinite to turn it away; NaN fails both tests.
bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}
bool NonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}

}  // namespace

void Require(bool ok, const std::string& message, const char* param) {
    if (!ok) {
        throw ArgumentError(message, param);
    }
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckSettings(const NavBuildSettings& s) {
    const char* p = "settings";
    Require(Positive(s.cellSize), "Navigation cell size must be greater than zero.", p);
    Require(Positive(s.cellHeight), "Navigation cell height must be greater than zero.", p);
    // Uses the cell height checked just above, so the product is known to be positive: with cells
    // of 0.1 the agent must be about 0.3 tall or more.
    Require(std::isfinite(s.agentHeight) && s.agentHeight >= 3 * s.cellHeight,
            "Navigation agent height must be at least three cell heights.", p);
    Require(NonNegative(s.agentRadius), "Navigation agent radius must not be negative.", p);
    Require(NonNegative(s.agentMaxClimb), "Navigation agent climb must not be negative.", p);
    Require(NonNegative(s.agentMaxSlope) && s.agentMaxSlope < 90, "Navigation slope must be in [0, 90) degrees.", p);
    Require(s.tileSize >= 8 && s.tileSize <= 255, "Navigation tile size must be in [8, 255] cells.", p);
    Require(s.maxObstacles >= 1 && s.maxObstacles <= 65535, "Navigation obstacle capacity must be in [1, 65535].", p);
    Require(s.maxAgents >= 1 && s.maxAgents <= kMaxCrowdAgents,
            "Navigation agent capacity must be in [1, " + std::to_string(kMaxCrowdAgents) + "].", p);
    Require(Positive(s.searchExtents.x) && Positive(s.searchExtents.y) && Positive(s.searchExtents.z),
            "Navigation search extents must be greater than zero.", p);
    Require(NonNegative(s.pathEndTolerance), "Navigation path end tolerance must not be negative.", p);
}

void CheckGeometry(const NavGeometry& g) {
    const char* p = "geometry";
    // Zero is a multiple of three, so an empty list passes here and needs the check that follows.
    Require(g.indices.size() % 3 == 0, "Navigation geometry indices must come in threes.", p);
    Require(!g.indices.empty(), "Navigation geometry has no triangles.", p);
    for (const Vector3& v : g.vertices) {
        Require(IsFinite(v), "Navigation geometry has a vertex that is not a finite number.", p);
    }
    // Held as a signed int to match the indices: with 4 vertices, 0 to 3 pass while -1 and 4
    // throw.
    const auto count = static_cast<int>(g.vertices.size());
    for (int i : g.indices) {
        Require(i >= 0 && i < count, "Navigation geometry has an index out of range.", p);
    }
    for (const NavBox& box : g.blockedVolumes) {
        Require(IsFinite(box.center) && IsFinite(box.halfExtents) && box.halfExtents.x >= 0 && box.halfExtents.y >= 0 &&
                    box.halfExtents.z >= 0 && std::isfinite(box.yRotation),
                "Navigation blocked volume must have finite, non-negative extents.", p);
    }
}

void CheckAgentParams(const AgentParams& a) {
    const char* p = "params";
    // Radius and height must be above zero, but the values after them may be zero: a speed of 0 is
    // accepted.
    Require(Positive(a.radius), "Agent radius must be greater than zero.", p);
    Require(Positive(a.height), "Agent height must be greater than zero.", p);
    Require(NonNegative(a.speed), "Agent speed must not be negative.", p);
    Require(NonNegative(a.acceleration), "Agent acceleration must not be negative.", p);
    Require(NonNegative(a.angularSpeed), "Agent angular speed must not be negative.", p);
    Require(NonNegative(a.stoppingDistance), "Agent stopping distance must not be negative.", p);
    Require(NonNegative(a.separationWeight), "Agent separation weight must not be negative.", p);
}

}  // namespace engine::nav
