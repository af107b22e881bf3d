#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/navigation/AgentParams.h"
#include "platform/engine/navigation/NavIds.h"
#include "platform/engine/navigation/PathResult.h"

namespace engine {

class NavigationSystem;

struct NavPath {
    PathStatus status = PathStatus::Invalid;
    std::vector<Vector3> corners;
};

// Walks its object over the navigation mesh of the loaded stage, on the crowd. While enabled and active it is in
// the crowd; disabled, it leaves it, and it re-enters at its object's position when enabled again.
//
// At every fixed step the crowd moves it and its object is put where it stands, turned about the vertical axis
// towards where it walks, at most angularSpeed degrees a second. An object moved by other code is followed: the
// agent is warped to it (or, when that point is off the mesh, the object is put back). Leaving the crowd ends the
// walk (the destination is forgotten); a destination given while the agent cannot walk (no mesh yet, not on it, or
// not enabled) is kept and walked to as soon as it can.
class NavAgent : public Component {
public:
    NavAgent() = default;
    ~NavAgent() override;

    // Places the agent (and its object) on the mesh at once; false when the point is off the mesh.
    bool Warp(Vector3 position);
    // False when the agent is not on a mesh or the point cannot be placed on it.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;

    // Every setting at once: all are checked (ArgumentError, nothing changed) before the crowd takes them.
    void SetParams(const AgentParams& params);
    const AgentParams& params() const { return params_; }
    float stoppingDistance() const { return params_.stoppingDistance; }
    // A stopped agent keeps its destination and resumes towards it when started again.
    bool isStopped() const;
    void SetIsStopped(bool stopped);

    Vector3 velocity() const;
    bool isOnMesh() const;
    // A path from the agent's position to the target, without moving it. Complete, partial (the mesh's own
    // partial result, or an end too far from the target) or invalid; true unless invalid.
    bool CalculatePath(Vector3 target, NavPath& path) const;

    // --- Beyond the game's needs: for tools, tests and the engine.
    // Forgets the destination; the agent brakes to a halt.
    void ResetPath();
    // Whether there is a destination, walked to or waiting.
    bool hasDestination() const { return destination_.has_value(); }
    // True once the agent came within its stopping distance of the end of a complete path to its destination.
    bool hasArrived() const;
    // In the crowd: enabled and active, with a navigation system to walk in.
    bool isInCrowd() const { return system_ != nullptr; }

    void OnActivate() final;
    void OnDeactivate() final;

    static void Register(engine::TypeRegistry& types);

private:
    friend class NavigationSystem;

    void LeaveCrowd();
    // Warps the agent to its object when other code moved the object, and hands a waiting destination to the crowd.
    void Settle();
    void GiveWaitingDestination();
    // Puts the object where the agent stands and turns it towards its velocity.
    void Follow(float dt);

    // Content sets these one by one, under the field names of Register. The radius starts as wide as the mesh's
    // default agent radius (NavGround's _agentRadius), so that a default agent fits the room left beside walls.
    AgentParams params_{.radius = 0.5f};

    bool stopped_ = false;
    std::optional<Vector3> destination_;
    bool destinationGiven_ = false;  // the crowd has destination_
    std::uint64_t refusedOn_ = 0;    // the navigation's change count when the crowd last refused destination_

    // Kept while in the crowd.
    NavigationSystem* system_ = nullptr;
    AgentId id_;
    std::size_t slot_ = 0;
    Vector3 placed_;  // where the object was last put, or where it was when the agent entered
};

}  // namespace engine
