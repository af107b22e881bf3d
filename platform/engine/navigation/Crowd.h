#pragma once

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/navigation/NeighbourGrid.h"
#include "platform/engine/navigation/TileCacheMesh.h"

// Shows Detour types: only the navigation library's own sources include it.
namespace engine::nav {

struct CrowdParams {
    float radius = 0.4f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float separationWeight = 0;
    // Steps aside for what stands or comes the other way ahead of it.
    bool sideStep = true;
};

enum class Walk : unsigned char {
    Standing,   // no target: brakes to a halt, then only moves when pushed
    Searching,  // a target is given and its path waits for a search; it heads straight for the target meanwhile
    Walking,    // follows its corridor to the target, or to where the corridor ends when the target cannot be reached
    Failed,     // no path could be found: stands
};

// What a rebuild of tiles left of a member's ground and corridor.
enum class Repair { Intact, Trimmed, Lost };

// The members of a crowd walk their own path corridors over the mesh, and each step:
// - the path searches asked for are run, at most kSearchesPerStep of them; members standing on the same polygon and
//   walking to the same one share a search;
// - walking members steer straight for their corridor's next corner, step aside for what stands or comes the other
//   way ahead of them, and keep apart from their neighbours by their separation weight;
// - velocities change no faster than each member's acceleration;
// - projection passes over a neighbour grid push overlapping members apart, walking ones more than standing ones,
//   and the corridor keeps every member on the mesh, so none is pushed into a wall.
// A member that stands still with no one overlapping it is settled: it costs nothing until a neighbour pushes it.
// Everything runs in the members' index order: the same calls give the same steps.
class Crowd {
public:
    static constexpr int kSearchesPerStep = 32;

    // Makes room for `capacity` members at once; more may join.
    Crowd(TileCacheMesh& mesh, int capacity);

    // The index is the member's until Remove; indices of removed members are given again.
    int Add(const Placement& at, const CrowdParams& params, Vector3 velocity = {});
    void Remove(int index);
    void SetParams(int index, const CrowdParams& params);

    // Walks to `target` on the polygon `ref`. A target that moved but is still reached along the surface from where
    // the corridor ended is taken at once; any other waits for a search.
    void WalkTo(int index, dtPolyRef ref, Vector3 target);
    void Stand(int index);
    // After the mesh rebuilt tiles: Lost when the ground under the member is gone (it must be placed again), Trimmed
    // when its corridor crossed rebuilt polygons and was cut back to the part still valid.
    Repair RepairAfterRebuild(int index);

    void Step(float dt);

    Vector3 Position(int index) const { return members_[index].position; }
    Vector3 Velocity(int index) const { return members_[index].velocity; }
    Walk State(int index) const { return members_[index].walk; }
    // Walking a corridor that ends on the target's polygon.
    bool PathComplete(int index) const;
    // Where the corridor ends: the target, or the point nearest to it that a partial path reaches.
    Vector3 PathEnd(int index) const;

private:
    struct Member {
        bool used = false;
        bool queued = false;   // in the search queue
        bool settled = false;  // standing still, overlapping no one
        CrowdParams params;
        Walk walk = Walk::Standing;
        Vector3 position;
        Vector3 velocity;
        Vector3 desired;
        float aside = 0;  // the last turn Aside chose
        dtPolyRef targetRef = 0;
        Vector3 target;
        std::unique_ptr<dtPathCorridor> corridor;
    };

    void RunSearches();
    bool NextCorner(int index, Vector3& corner, bool& last);
    void Steer(int index, float dt);
    float Aside(int index, Vector3 forward) const;
    Vector3 Separation(int index) const;
    void YieldToContacts(int index, Vector3& desired) const;
    void Project();
    void KeepOnMesh(int index);
    void Unsettle(Member& m) { m.settled = false; }

    TileCacheMesh& mesh_;
    std::vector<Member> members_;
    std::vector<int> free_;
    int count_ = 0;
    std::vector<int> searches_;
    std::uint64_t steps_ = 0;

    // What the neighbour loops read of each member, packed together.
    struct Hot {
        float x = 0, y = 0, z = 0;
        float vx = 0, vz = 0;
        float wx = 0, wz = 0;  // the velocity it wanted last step: where it would go if it could
        float radius = 0, height = 0;
        bool walking = false;
        bool used = false;
    };

    // Scratch of a step, kept to spare the allocations.
    std::vector<Hot> hot_;
    std::vector<Vector3> at_;    // where each member stood as the step began
    std::vector<Vector3> next_;  // where it goes
    std::vector<char> moved_;    // whether next_ differs from at_
    std::vector<int> active_;    // members not settled
    std::vector<dtPolyRef> path_;
    NeighbourGrid grid_;
    float maxRadius_ = 0;
};

}  // namespace engine::nav
