#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/navigation/AgentParams.h"
#include "platform/engine/navigation/NavBuildSettings.h"
#include "platform/engine/navigation/NavGeometry.h"
#include "platform/engine/navigation/NavIds.h"
#include "platform/engine/navigation/PathResult.h"

namespace engine {

// What meters and tools read of one agent after a step.
struct AgentState {
    AgentId id;
    Vector3 position;
    Vector3 velocity;
    float radius = 0;
    // Has a destination it is neither stopped short of nor arrived at, and stands on the mesh.
    bool walking = false;
};

// A stage's navigation: a tiled mesh built from walkable geometry, box obstacles carved into it at run time, path
// queries, and a crowd of agents that walk the mesh and steer around each other.
//
// Agents and obstacles belong to the world, not to the mesh: they outlive a rebuild or Clear() and are put back on
// the next mesh. An agent that cannot be placed (no mesh, or nothing walkable within the search extents) is off the
// mesh: it keeps its last position and does not move until a Warp or a rebuild places it.
//
// Obstacle changes are queued and carved in by Flush(); every query, SetDestination and Step flush first, so a
// change is seen by the next call whatever it is. Everything is deterministic: the same calls give the same results.
// Operations taking an id throw ArgumentError when it names no live agent or obstacle.
class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(NavWorld&&) noexcept;
    NavWorld& operator=(NavWorld&&) noexcept;

    // Replaces the mesh with one built from the geometry, then carves the obstacles in and places the agents.
    // Throws ArgumentError for empty or malformed geometry or settings out of range, and InvalidOperationError when
    // the obstacles need more room than settings.maxObstacles; the old mesh then stays as it was.
    void Build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    // Frees the mesh; agents go off the mesh, obstacles wait for the next Build.
    void Clear();
    bool HasMesh() const;
    const NavBuildSettings& Settings() const;

    // --- Obstacles: a box turned yRotation degrees about the up axis; the mesh keeps an agent radius away from it, and
    // loses the ground under it down to an agent height below its bottom. Throws InvalidOperationError, adding
    // nothing, when the mesh has no room left (NavBuildSettings::maxObstacles).
    ObstacleId AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yRotation = 0);
    void RemoveObstacle(ObstacleId id);
    int ObstacleCount() const;
    // Rebuilds the tiles touched by obstacle changes since the last flush.
    void Flush();
    bool HasPendingChanges() const;

    // --- Queries.
    // Invalid when either end has no mesh within the search extents; Partial when the mesh under the target cannot be
    // reached, or the path stops farther than pathEndTolerance (across the ground) from `to`; else Complete.
    PathResult CalculatePath(Vector3 from, Vector3 to);
    // The point of the mesh nearest to `point`, if one lies within maxDistance along every axis.
    std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance);

    // --- Agents.
    // Adds an agent standing on the mesh point nearest to `position` (off the mesh if there is none).
    AgentId AddAgent(Vector3 position, const AgentParams& params = {});
    void RemoveAgent(AgentId id);
    int AgentCount() const;

    // Walks to the mesh point nearest to `point`; false, and nothing changes, when the agent is off the mesh or the
    // point cannot be placed. A stopped agent keeps the new destination until Resume().
    bool SetDestination(AgentId id, Vector3 point);
    std::optional<Vector3> Destination(AgentId id) const;
    // Forgets the destination; the agent brakes to a halt.
    void ResetPath(AgentId id);
    // Brakes to a halt but keeps the destination; Resume() walks on to it.
    void Stop(AgentId id);
    void Resume(AgentId id);
    bool IsStopped(AgentId id) const;
    // True once the agent came within its stopping distance of the end of a complete path to its destination. It
    // then stands, and walks back only when pushed more than a radius beyond the stopping distance.
    bool HasArrived(AgentId id) const;

    // Moves the agent at once to the mesh point nearest to `point`, keeping its destination; false, and the agent
    // stays where it is, when the point cannot be placed.
    bool Warp(AgentId id, Vector3 point);
    Vector3 Position(AgentId id) const;
    Vector3 Velocity(AgentId id) const;
    bool IsOnMesh(AgentId id) const;

    const AgentParams& Params(AgentId id) const;
    void SetParams(AgentId id, const AgentParams& params);
    void SetSpeed(AgentId id, float speed);
    void SetStoppingDistance(AgentId id, float distance);

    // Every agent, in the order of their slots.
    std::vector<AgentState> AgentStates() const;
    // Whether the point lies inside an obstacle's box, seen from above.
    bool InsideObstacle(Vector3 point) const;

    // Advances the crowd by dt seconds (the fixed step); throws ArgumentError for a negative dt.
    void Step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
