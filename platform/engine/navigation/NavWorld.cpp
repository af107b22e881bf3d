#include "platform/engine/navigation/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Assert.h"
#include "platform/engine/Errors.h"
#include "platform/engine/navigation/DetourVectors.h"
#include "platform/engine/navigation/FreedBy.h"
#include "platform/engine/navigation/NavChecks.h"
#include "platform/engine/navigation/SlotMap.h"
#include "platform/engine/navigation/TileCacheMesh.h"

namespace engine {

namespace {

using nav::In;
using nav::IsFinite;
using nav::kMaxCrowdAgents;
using nav::ObstaclePiece;
using nav::Out;
using nav::Placement;
using nav::Require;
using nav::SlotMap;
using nav::TileCacheMesh;
using nav::Vec3;

constexpr int kMaxPathPolys = 2048;
// The crowd eases into its target and would take forever to touch it exactly.
constexpr float kArrivalSlack = 0.05f;
// A destination given again this close to the one walked to is the same one: callers refresh destinations often.
constexpr float kSameDestination = 0.01f;
// After a carving change, the agents it concerns are sent on again nearest first, this many a step, so that a wall
// falling in front of an army costs no more in one step than the army's walking does.
constexpr int kReplansPerStep = 16;
// Steering that only matters to an agent that wants to move: with no desired velocity, avoidance and separation
// leave its velocity at zero anyway.
constexpr unsigned char kWalkingOnlyFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
// What a walking agent looks out for, and what a standing one needs: only the neighbours that can overlap it (up to
// twice its radius), for the push-apart. The crowd's neighbour search grows with the square of this range.
constexpr float kWalkingQueryRadii = 8;
constexpr float kStandingQueryRadii = 3;

unsigned char AvoidanceType(AvoidanceQuality quality) {
    return static_cast<unsigned char>(static_cast<int>(quality) - 1);
}

float HorizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

using nav::Owned;
using CrowdPtr = Owned<dtCrowd, dtFreeCrowd>;

dtCrowdAgentParams ToCrowd(const AgentParams& a) {
    dtCrowdAgentParams c{};
    c.radius = a.radius;
    c.height = a.height;
    c.maxAcceleration = a.acceleration;
    c.maxSpeed = a.speed;
    c.collisionQueryRange = a.radius * kWalkingQueryRadii;
    c.pathOptimizationRange = a.radius * 30;
    c.separationWeight = a.separationWeight;
    c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidance != AvoidanceQuality::None) {
        c.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        c.obstacleAvoidanceType = AvoidanceType(a.avoidance);
    }
    if (a.separationWeight > 0) {
        c.updateFlags |= DT_CROWD_SEPARATION;
    }
    return c;
}

CrowdPtr MakeCrowd(dtNavMesh* navMesh, int capacity, float maxRadius) {
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, maxRadius, navMesh)) {
        throw InvalidOperationError("The navigation crowd could not be created: out of memory.");
    }
    // Low, Medium, Good, High: each samples more directions, rings or refinements than the one before.
    const unsigned char divisions[] = {5, 5, 7, 7};
    const unsigned char rings[] = {2, 2, 2, 3};
    const unsigned char depth[] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = divisions[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    return crowd;
}

struct Obstacle {
    NavBox box;
    std::vector<ObstaclePiece> pieces;  // empty while there is no mesh
};

struct Agent {
    AgentParams params;
    Vector3 position;
    Vector3 velocity;
    std::optional<Vector3> destination;
    Vector3 target;  // the destination as placed on the mesh
    bool stopped = false;
    bool arrived = false;
    int crowdIndex = -1;    // -1 while off the mesh
    bool standing = false;  // halted in the crowd: no steering but the push-apart
    // The mesh version the crowd was last given the target on.
    std::uint64_t requestedOn = 0;
    // A partial path: where it ends, whether the crowd searched again since, and whether that search ended there
    // too, which on an unchanged mesh means the target cannot be reached from here and searching on is wasted.
    dtPolyRef partialEnd = 0;
    bool searchedSincePartial = false;
    bool unreachable = false;
};

bool Searching(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct NavWorld::Impl {
    NavBuildSettings settings;
    std::unique_ptr<TileCacheMesh> mesh;
    CrowdPtr crowd;  // after the mesh it walks on, so it goes first
    int crowdCapacity = 0;
    float crowdRadius = 0;
    int crowdUsed = 0;
    SlotMap<Agent> agents;
    SlotMap<Obstacle> obstacles;
    // Grows with every new mesh and every rebuild of tiles.
    std::uint64_t meshVersion = 1;
    std::vector<Vector3> changedAt;  // centres of the obstacle changes not yet rebuilt
    std::deque<AgentId> replans;     // nearest the last change first

    Agent& GetAgent(AgentId id) {
        Agent* agent = agents.Find(id.value);
        if (!agent) {
            throw ArgumentError("No navigation agent has this id.", "id");
        }
        return *agent;
    }
    const Agent& GetAgent(AgentId id) const { return const_cast<Impl*>(this)->GetAgent(id); }

    std::optional<Placement> Place(Vector3 point) const {
        return mesh ? mesh->Place(point, settings.searchExtents) : std::nullopt;
    }

    void Flush() {
        if (!mesh) {
            return;
        }
        mesh->Flush();
        if (mesh->TakeRebuilt()) {
            ++meshVersion;
            ReseatStranded();
            QueueReplans();
        }
    }

    void Changed(const NavBox& box) {
        if (mesh) {
            changedAt.push_back(box.center);
        }
    }

    bool Walking(const Agent& a) const { return a.crowdIndex >= 0 && a.destination && !a.stopped && !a.arrived; }

    // The crowd replans a partial path only now and then, and a path whose far end was rebuilt only once it gets
    // there: the walking agents whose paths the rebuild may have opened or cut are sent on again instead.
    void QueueReplans() {
        std::vector<std::pair<float, AgentId>> due;
        agents.ForEachWithId([&](std::uint64_t id, Agent& a) {
            if (!Walking(a)) {
                return;
            }
            const dtCrowdAgent* agent = crowd->getAgent(a.crowdIndex);
            const dtNavMeshQuery& query = mesh->Query();
            const dtPathCorridor& corridor = agent->corridor;
            bool touched = agent->targetState == DT_CROWDAGENT_TARGET_FAILED ||
                           corridor.getLastPoly() != agent->targetRef ||
                           !query.isValidPolyRef(agent->targetRef, &mesh->Filter());
            for (int i = 0; !touched && i < corridor.getPathCount(); ++i) {
                touched = !query.isValidPolyRef(corridor.getPath()[i], &mesh->Filter());
            }
            if (!touched) {
                return;
            }
            float nearest = INFINITY;
            for (const Vector3& at : changedAt) {
                nearest = std::min(nearest, HorizontalDistance(at, a.position));
            }
            due.emplace_back(nearest, AgentId{id});
        });
        changedAt.clear();
        std::stable_sort(due.begin(), due.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        replans.clear();
        for (const auto& [distance, id] : due) {
            replans.push_back(id);
        }
    }

    void RunReplans() {
        for (int done = 0; done < kReplansPerStep && !replans.empty();) {
            const AgentId id = replans.front();
            replans.pop_front();
            Agent* a = agents.Find(id.value);
            if (a && Walking(*a) && a->requestedOn != meshVersion) {
                ApplyMovement(*a);
                ++done;
            }
        }
    }

    void CreateCrowd(int capacity, float radius) {
        crowd = MakeCrowd(mesh->NavMesh(), capacity, radius);
        crowdCapacity = capacity;
        crowdRadius = radius;
        crowdUsed = 0;
    }

    // Makes room for one more agent of the radius, re-creating the crowd with its agents moving on as they were.
    void EnsureCrowdRoom(float radius) {
        if (!crowd || (crowdUsed < crowdCapacity && radius <= crowdRadius)) {
            return;
        }
        int capacity = crowdCapacity;
        if (crowdUsed == crowdCapacity) {
            if (crowdCapacity == kMaxCrowdAgents) {
                throw InvalidOperationError("The navigation crowd is full: " + std::to_string(kMaxCrowdAgents) +
                                            " agents.");
            }
            capacity = std::min(crowdCapacity * 2, kMaxCrowdAgents);
        }
        CrowdPtr old = std::move(crowd);
        CreateCrowd(capacity, std::max(crowdRadius, radius));
        agents.ForEach([&](Agent& a) {
            if (a.crowdIndex < 0) {
                return;
            }
            const dtCrowdAgent* before = old->getAgent(a.crowdIndex);
            KARVOLD_ASSERT(before != nullptr, "an agent on the mesh has a place in the crowd");
            const dtCrowdAgentParams params = ToCrowd(a.params);
            a.crowdIndex = crowd->addAgent(before->npos, &params);
            KARVOLD_ASSERT(a.crowdIndex >= 0, "the new crowd has room for every agent of the old one");
            ++crowdUsed;
            dtVcopy(crowd->getEditableAgent(a.crowdIndex)->vel, before->vel);
            ApplyMovement(a);
        });
    }

    // Puts the agent on the mesh point nearest to `at`; the crowd must have room.
    bool Seat(Agent& a, Vector3 at) {
        const auto placed = Place(at);
        if (!crowd || !placed) {
            return false;
        }
        const Vec3 point = In(placed->point);
        const dtCrowdAgentParams params = ToCrowd(a.params);
        const int index = crowd->addAgent(point.v, &params);
        if (index < 0) {
            return false;
        }
        a.crowdIndex = index;
        ++crowdUsed;
        a.position = placed->point;
        a.velocity = {};
        ApplyMovement(a);
        return true;
    }

    void Unseat(Agent& a) {
        if (a.crowdIndex >= 0) {
            crowd->removeAgent(a.crowdIndex);
            a.crowdIndex = -1;
            --crowdUsed;
        }
        a.velocity = {};
    }

    void SetStanding(Agent& a, bool standing) {
        dtCrowdAgent& agent = *crowd->getEditableAgent(a.crowdIndex);
        unsigned char& flags = agent.params.updateFlags;
        flags = standing ? flags & ~kWalkingOnlyFlags : ToCrowd(a.params).updateFlags;
        agent.params.collisionQueryRange = a.params.radius * (standing ? kStandingQueryRadii : kWalkingQueryRadii);
        if (a.standing && !standing) {
            // The walls around it were gathered for the short range: gather them again for steering.
            agent.boundary.reset();
        }
        a.standing = standing;
    }

    void Halt(Agent& a) {
        // A zero velocity request, not a reset: a reset target leaves the crowd steering by the last desired velocity.
        const float still[3] = {0, 0, 0};
        crowd->requestMoveVelocity(a.crowdIndex, still);
        SetStanding(a, true);
    }

    // Tells the crowd what the agent should be doing now; `placed` is the destination already put on the mesh.
    void ApplyMovement(Agent& a, std::optional<Placement> placed = std::nullopt) {
        if (a.crowdIndex < 0) {
            return;
        }
        a.partialEnd = 0;
        a.searchedSincePartial = false;
        a.unreachable = false;
        if (a.destination && !a.stopped && !a.arrived) {
            if (!placed) {
                placed = Place(*a.destination);
            }
            if (placed) {
                a.target = placed->point;
                const Vec3 target = In(a.target);
                crowd->requestMoveTarget(a.crowdIndex, placed->ref, target.v);
                a.requestedOn = meshVersion;
                SetStanding(a, false);
                return;
            }
        }
        Halt(a);
    }

    // Whether the agent already walks to the point on the current mesh, so that asking again changes nothing.
    bool WalksTo(const Agent& a, Vector3 point) const {
        if (!Walking(a) || a.requestedOn != meshVersion ||
            Vector3::Distance(*a.destination, point) > kSameDestination) {
            return false;
        }
        const unsigned char state = crowd->getAgent(a.crowdIndex)->targetState;
        return state == DT_CROWDAGENT_TARGET_VALID || Searching(state);
    }

    // Notes when a partial path is confirmed by a search after it, and then keeps the crowd from searching again
    // for it until the mesh changes (the crowd would otherwise replan it every second, each time exhausting the
    // search over everything reachable).
    void TrackPartialPath(Agent& a, dtCrowdAgent& agent) {
        if (Searching(agent.targetState)) {
            a.searchedSincePartial = a.partialEnd != 0;
            return;
        }
        if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) {
            return;
        }
        const dtPolyRef end = agent.corridor.getLastPoly();
        if (end == agent.targetRef) {
            a.partialEnd = 0;
            a.unreachable = false;
            return;
        }
        if (a.searchedSincePartial && end == a.partialEnd && a.requestedOn == meshVersion) {
            a.unreachable = true;
        }
        a.partialEnd = end;
        a.searchedSincePartial = false;
        if (a.unreachable) {
            agent.targetReplanTime = 0;
        }
    }

    // The crowd repairs the paths of walking agents itself; a standing agent whose polygon was rebuilt under it is
    // put back on the mesh here, or it would stand on a stale polygon until it next walks.
    void ReseatStranded() {
        if (!crowd) {
            return;
        }
        agents.ForEach([&](Agent& a) {
            if (a.crowdIndex < 0) {
                return;
            }
            const dtCrowdAgent* agent = crowd->getAgent(a.crowdIndex);
            KARVOLD_ASSERT(agent != nullptr, "an agent on the mesh has a place in the crowd");
            const bool walking =
                agent->targetState != DT_CROWDAGENT_TARGET_NONE && agent->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
            if (walking || mesh->Query().isValidPolyRef(agent->corridor.getFirstPoly(), &mesh->Filter())) {
                return;
            }
            const Vector3 at = Out(agent->npos);
            Unseat(a);
            if (!Seat(a, at)) {
                a.position = at;
            }
        });
    }

    // An agent in a crowd (as many neighbours within its query range as the crowd steers by) has few ways open, and
    // the push-apart settles the rest: it samples its next step as coarsely as Low, a quarter of Good's cost. With
    // room around it, it steers with its own quality.
    static void ChooseAvoidance(const Agent& a, dtCrowdAgent& agent) {
        if (a.params.avoidance <= AvoidanceQuality::Low) {
            return;
        }
        const bool crowded = agent.nneis == DT_CROWDAGENT_MAX_NEIGHBOURS;
        agent.params.obstacleAvoidanceType = AvoidanceType(crowded ? AvoidanceQuality::Low : a.params.avoidance);
    }

    void AfterStep(Agent& a) {
        const dtCrowdAgent* agent = crowd->getAgent(a.crowdIndex);
        KARVOLD_ASSERT(agent != nullptr, "an agent on the mesh has a place in the crowd");
        if (agent->state == DT_CROWDAGENT_STATE_INVALID) {
            // The crowd lost the ground under the agent and searches only close by; look within the search extents.
            const Vector3 at = Out(agent->npos);
            Unseat(a);
            if (!Seat(a, at)) {
                a.position = at;
            }
            return;
        }
        a.position = Out(agent->npos);
        a.velocity = Out(agent->vel);
        ChooseAvoidance(a, *crowd->getEditableAgent(a.crowdIndex));
        if (!a.destination || a.stopped) {
            return;
        }
        if (!a.arrived) {
            TrackPartialPath(a, *crowd->getEditableAgent(a.crowdIndex));
            const bool complete =
                agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->corridor.getLastPoly() == agent->targetRef;
            // Within the stopping distance of the destination as asked for, as a caller measures it: the mesh stands
            // up to a cell height above the ground, so its copy of the destination is not the caller's point. A
            // destination off the mesh is reached at the end of the path.
            const bool atDestination = Vector3::Distance(a.position, *a.destination) <= a.params.stoppingDistance;
            const bool atPathEnd = Vector3::Distance(a.position, Out(agent->corridor.getTarget())) <= kArrivalSlack;
            if (complete && (atDestination || atPathEnd)) {
                a.arrived = true;
                Halt(a);
            }
        } else if (Vector3::Distance(a.position, a.target) > a.params.stoppingDistance + a.params.radius) {
            a.arrived = false;
            ApplyMovement(a);
        }
    }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() = default;
NavWorld::NavWorld(NavWorld&&) noexcept = default;
NavWorld& NavWorld::operator=(NavWorld&&) noexcept = default;

void NavWorld::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    nav::CheckGeometry(geometry);
    nav::CheckSettings(settings);
    Impl& w = *impl_;
    auto fresh = std::make_unique<TileCacheMesh>(geometry, settings);
    // Carve into the new mesh before touching the old one: if the obstacles do not fit, nothing has changed.
    std::vector<std::pair<Obstacle*, std::vector<ObstaclePiece>>> carved;
    w.obstacles.ForEach([&](Obstacle& o) { carved.emplace_back(&o, fresh->Carve(o.box)); });
    fresh->Flush();

    int agentCount = 0;
    float largestRadius = settings.agentRadius;
    w.agents.ForEach([&](Agent& a) {
        a.crowdIndex = -1;
        ++agentCount;
        largestRadius = std::max(largestRadius, a.params.radius);
    });
    w.crowd.reset();
    w.mesh = std::move(fresh);
    w.settings = settings;
    ++w.meshVersion;
    w.changedAt.clear();
    w.replans.clear();
    for (auto& [obstacle, pieces] : carved) {
        obstacle->pieces = std::move(pieces);
    }
    w.CreateCrowd(std::max(settings.maxAgents, agentCount), largestRadius);
    w.agents.ForEach([&](Agent& a) {
        a.velocity = {};
        w.Seat(a, a.position);
    });
}

void NavWorld::Clear() {
    Impl& w = *impl_;
    w.crowd.reset();
    w.crowdUsed = 0;
    w.mesh.reset();
    w.agents.ForEach([](Agent& a) {
        a.crowdIndex = -1;
        a.velocity = {};
    });
    w.obstacles.ForEach([](Obstacle& o) { o.pieces.clear(); });
}

bool NavWorld::HasMesh() const {
    return impl_->mesh != nullptr;
}
const NavBuildSettings& NavWorld::Settings() const {
    return impl_->settings;
}

ObstacleId NavWorld::AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yRotation) {
    Require(IsFinite(center) && std::isfinite(yRotation), "Obstacle position and rotation must be finite.", "center");
    Require(IsFinite(halfExtents) && halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0,
            "Obstacle extents must be finite and not negative.", "halfExtents");
    Impl& w = *impl_;
    Obstacle obstacle{NavBox{center, halfExtents, yRotation}, {}};
    w.Changed(obstacle.box);
    if (w.mesh) {
        obstacle.pieces = w.mesh->Carve(obstacle.box);
    }
    return ObstacleId{w.obstacles.Insert(std::move(obstacle))};
}

void NavWorld::RemoveObstacle(ObstacleId id) {
    Impl& w = *impl_;
    const Obstacle* obstacle = w.obstacles.Find(id.value);
    if (!obstacle) {
        throw ArgumentError("No navigation obstacle has this id.", "id");
    }
    w.Changed(obstacle->box);
    if (w.mesh) {
        w.mesh->Uncarve(obstacle->pieces);
    }
    w.obstacles.Erase(id.value);
}

int NavWorld::ObstacleCount() const {
    return static_cast<int>(impl_->obstacles.Size());
}
void NavWorld::Flush() {
    impl_->Flush();
}
bool NavWorld::HasPendingChanges() const {
    return impl_->mesh && impl_->mesh->HasQueue();
}

PathResult NavWorld::CalculatePath(Vector3 from, Vector3 to) {
    Impl& w = *impl_;
    w.Flush();
    const auto start = w.Place(from);
    const auto end = w.Place(to);
    if (!start || !end) {
        return {};
    }
    const dtNavMeshQuery& query = w.mesh->Query();
    const Vec3 startPoint = In(start->point);
    Vec3 endPoint = In(end->point);
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    const dtStatus found = query.findPath(start->ref, end->ref, startPoint.v, endPoint.v, &w.mesh->Filter(),
                                          polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) {
        return {};
    }
    const dtPolyRef last = polys[polyCount - 1];
    bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || last != end->ref;
    if (last != end->ref) {
        float nearest[3];
        if (dtStatusSucceed(query.closestPointOnPoly(last, endPoint.v, nearest, nullptr))) {
            dtVcopy(endPoint.v, nearest);
        }
    }
    // A straight path turns at most once per polygon crossed, plus its two ends.
    std::vector<float> points(3 * static_cast<std::size_t>(polyCount + 2));
    int cornerCount = 0;
    query.findStraightPath(startPoint.v, endPoint.v, polys.data(), polyCount, points.data(), nullptr, nullptr,
                           &cornerCount, polyCount + 2);
    PathResult result;
    result.corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i) {
        result.corners.push_back(Out(&points[3 * static_cast<std::size_t>(i)]));
    }
    const Vector3 reached = result.corners.empty() ? start->point : result.corners.back();
    partial = partial || HorizontalDistance(reached, to) > w.settings.pathEndTolerance;
    result.status = partial ? PathStatus::Partial : PathStatus::Complete;
    return result;
}

std::optional<Vector3> NavWorld::SamplePosition(Vector3 point, float maxDistance) {
    Require(std::isfinite(maxDistance) && maxDistance >= 0, "Sample distance must not be negative.", "maxDistance");
    Impl& w = *impl_;
    w.Flush();
    if (!w.mesh) {
        return std::nullopt;
    }
    const auto placed = w.mesh->Place(point, {maxDistance, maxDistance, maxDistance});
    if (!placed) {
        return std::nullopt;
    }
    return placed->point;
}

AgentId NavWorld::AddAgent(Vector3 position, const AgentParams& params) {
    nav::CheckAgentParams(params);
    Require(IsFinite(position), "Agent position must be finite.", "position");
    Impl& w = *impl_;
    w.Flush();
    w.EnsureCrowdRoom(params.radius);
    const AgentId id{w.agents.Insert(Agent{params, position, {}, std::nullopt, {}, false, false, -1})};
    w.Seat(w.GetAgent(id), position);
    return id;
}

void NavWorld::RemoveAgent(AgentId id) {
    Impl& w = *impl_;
    w.Unseat(w.GetAgent(id));
    w.agents.Erase(id.value);
}

int NavWorld::AgentCount() const {
    return static_cast<int>(impl_->agents.Size());
}

bool NavWorld::SetDestination(AgentId id, Vector3 point) {
    Impl& w = *impl_;
    Agent& a = w.GetAgent(id);
    w.Flush();
    if (a.crowdIndex < 0 || !IsFinite(point)) {
        return false;
    }
    if (w.WalksTo(a, point)) {
        a.destination = point;
        return true;
    }
    const auto placed = w.Place(point);
    if (!placed) {
        return false;
    }
    a.destination = point;
    a.arrived = false;
    w.ApplyMovement(a, placed);
    return true;
}

std::optional<Vector3> NavWorld::Destination(AgentId id) const {
    return impl_->GetAgent(id).destination;
}

void NavWorld::ResetPath(AgentId id) {
    Agent& a = impl_->GetAgent(id);
    a.destination.reset();
    a.arrived = false;
    impl_->ApplyMovement(a);
}

void NavWorld::Stop(AgentId id) {
    Agent& a = impl_->GetAgent(id);
    a.stopped = true;
    impl_->ApplyMovement(a);
}

void NavWorld::Resume(AgentId id) {
    Agent& a = impl_->GetAgent(id);
    if (a.stopped) {
        a.stopped = false;
        impl_->ApplyMovement(a);
    }
}

bool NavWorld::IsStopped(AgentId id) const {
    return impl_->GetAgent(id).stopped;
}
bool NavWorld::HasArrived(AgentId id) const {
    return impl_->GetAgent(id).arrived;
}

bool NavWorld::Warp(AgentId id, Vector3 point) {
    Impl& w = *impl_;
    Agent& a = w.GetAgent(id);
    w.Flush();
    if (!IsFinite(point) || !w.crowd || !w.Place(point)) {
        return false;
    }
    w.Unseat(a);
    a.arrived = false;
    return w.Seat(a, point);
}

Vector3 NavWorld::Position(AgentId id) const {
    return impl_->GetAgent(id).position;
}
Vector3 NavWorld::Velocity(AgentId id) const {
    return impl_->GetAgent(id).velocity;
}
bool NavWorld::IsOnMesh(AgentId id) const {
    return impl_->GetAgent(id).crowdIndex >= 0;
}
const AgentParams& NavWorld::Params(AgentId id) const {
    return impl_->GetAgent(id).params;
}

void NavWorld::SetParams(AgentId id, const AgentParams& params) {
    Impl& w = *impl_;
    Agent& a = w.GetAgent(id);
    nav::CheckAgentParams(params);
    if (params.radius > w.crowdRadius) {
        w.EnsureCrowdRoom(params.radius);  // re-seats the agents, this one too
    }
    a.params = params;
    if (a.crowdIndex >= 0) {
        const dtCrowdAgentParams crowdParams = ToCrowd(params);
        w.crowd->updateAgentParameters(a.crowdIndex, &crowdParams);
        w.SetStanding(a, a.standing);
    }
}

void NavWorld::SetSpeed(AgentId id, float speed) {
    AgentParams params = Params(id);
    params.speed = speed;
    SetParams(id, params);
}

void NavWorld::SetStoppingDistance(AgentId id, float distance) {
    AgentParams params = Params(id);
    params.stoppingDistance = distance;
    SetParams(id, params);
}

std::vector<AgentState> NavWorld::AgentStates() const {
    std::vector<AgentState> states;
    states.reserve(impl_->agents.Size());
    impl_->agents.ForEachWithId([&](std::uint64_t id, Agent& a) {
        states.push_back({AgentId{id}, a.position, a.velocity, a.params.radius, impl_->Walking(a)});
    });
    return states;
}

bool NavWorld::InsideObstacle(Vector3 point) const {
    bool inside = false;
    impl_->obstacles.ForEach([&](const Obstacle& o) { inside = inside || o.box.ContainsFromAbove(point); });
    return inside;
}

void NavWorld::Step(float dt) {
    Require(dt >= 0 && std::isfinite(dt), "The navigation step must not be negative.", "dt");
    Impl& w = *impl_;
    w.Flush();
    if (!w.crowd || dt == 0) {
        return;
    }
    w.RunReplans();
    w.crowd->update(dt, nullptr);
    w.agents.ForEach([&](Agent& a) {
        if (a.crowdIndex >= 0) {
            w.AfterStep(a);
        }
    });
}

}  // namespace engine
