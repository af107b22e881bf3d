#include "platform/engine/navigation/NavWorld.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/navigation/Crowd.h"
#include "platform/engine/navigation/DetourVectors.h"
#include "platform/engine/navigation/FreedBy.h"
#include "platform/engine/navigation/NavChecks.h"
#include "platform/engine/navigation/SlotMap.h"
#include "platform/engine/navigation/TileCacheMesh.h"

namespace engine {

namespace {

using nav::Crowd;
using nav::In;
using nav::IsFinite;
using nav::kMaxCrowdAgents;
using nav::ObstaclePiece;
using nav::Out;
using nav::Placement;
using nav::Repair;
using nav::Require;
using nav::SlotMap;
using nav::TileCacheMesh;
using nav::Vec3;
using nav::Walk;

constexpr int kMaxPathPolys = 2048;
// The crowd eases into its target and would take forever to touch it exactly.
constexpr float kArrivalSlack = 0.05f;
// A destination given again this close to the one walked to is the same one: callers refresh destinations often.
constexpr float kSameDestination = 0.01f;
// After a carving change, the agents it concerns are sent on again nearest first, this many a step; the crowd then
// searches their paths within its own budget, sharing one search among agents that stand and walk alike.
constexpr int kReplansPerStep = 64;

float HorizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

nav::CrowdParams ToCrowd(const AgentParams& a) {
    return {.radius = a.radius,
            .height = a.height,
            .speed = a.speed,
            .acceleration = a.acceleration,
            .separationWeight = a.separationWeight,
            .sideStep = a.avoidance != AvoidanceQuality::None};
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
    int crowdIndex = -1;  // -1 while off the mesh
    // The mesh version the crowd was last given the target on.
    std::uint64_t requestedOn = 0;
};

}  // namespace

struct NavWorld::Impl {
    NavBuildSettings settings;
    std::unique_ptr<TileCacheMesh> mesh;
    std::unique_ptr<Crowd> crowd;  // after the mesh it walks on, so it goes first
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
            RepairAndQueueReplans();
        }
    }

    void Changed(const NavBox& box) {
        if (mesh) {
            changedAt.push_back(box.center);
        }
    }

    bool Walking(const Agent& a) const { return a.crowdIndex >= 0 && a.destination && !a.stopped && !a.arrived; }

    // A rebuild renumbers the polygons of the tiles it touched. Agents standing on them are put back on the mesh;
    // walking agents whose corridor crossed them, or whose way ended short of the target (the change may have opened
    // it), or who found no way at all, are sent on again, nearest the change first. No other agent searches again.
    void RepairAndQueueReplans() {
        std::vector<std::pair<float, AgentId>> due;
        agents.ForEachWithId([&](std::uint64_t id, Agent& a) {
            if (a.crowdIndex < 0) {
                return;
            }
            const Repair repair = crowd->RepairAfterRebuild(a.crowdIndex);
            if (repair == Repair::Lost) {
                const Vector3 at = crowd->Position(a.crowdIndex);
                Unseat(a);
                if (!Seat(a, at)) {
                    a.position = at;
                }
                return;
            }
            const Walk walk = crowd->State(a.crowdIndex);
            const bool touched = repair == Repair::Trimmed || walk == Walk::Failed ||
                                 (walk == Walk::Walking && !crowd->PathComplete(a.crowdIndex));
            if (!Walking(a) || !touched) {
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

    // Puts the agent on the mesh point nearest to `at`.
    bool Seat(Agent& a, Vector3 at) {
        const auto placed = Place(at);
        if (!crowd || !placed) {
            return false;
        }
        a.crowdIndex = crowd->Add(*placed, ToCrowd(a.params));
        a.position = placed->point;
        a.velocity = {};
        ApplyMovement(a);
        return true;
    }

    void Unseat(Agent& a) {
        if (a.crowdIndex >= 0) {
            crowd->Remove(a.crowdIndex);
            a.crowdIndex = -1;
        }
        a.velocity = {};
    }

    // Tells the crowd what the agent should be doing now; `placed` is the destination already put on the mesh.
    void ApplyMovement(Agent& a, std::optional<Placement> placed = std::nullopt) {
        if (a.crowdIndex < 0) {
            return;
        }
        if (a.destination && !a.stopped && !a.arrived) {
            if (!placed) {
                placed = Place(*a.destination);
            }
            if (placed) {
                a.target = placed->point;
                crowd->WalkTo(a.crowdIndex, placed->ref, a.target);
                a.requestedOn = meshVersion;
                return;
            }
        }
        crowd->Stand(a.crowdIndex);
    }

    // Whether the agent already walks to the point on the current mesh, so that asking again changes nothing.
    bool WalksTo(const Agent& a, Vector3 point) const {
        if (!Walking(a) || a.requestedOn != meshVersion ||
            Vector3::Distance(*a.destination, point) > kSameDestination) {
            return false;
        }
        const Walk walk = crowd->State(a.crowdIndex);
        return walk == Walk::Walking || walk == Walk::Searching;
    }

    void AfterStep(Agent& a) {
        a.position = crowd->Position(a.crowdIndex);
        a.velocity = crowd->Velocity(a.crowdIndex);
        if (!a.destination || a.stopped) {
            return;
        }
        if (!a.arrived) {
            // Within the stopping distance of the destination as asked for, as a caller measures it: the mesh stands
            // up to a cell height above the ground, so its copy of the destination is not the caller's point. A
            // destination off the mesh is reached at the end of the path.
            const bool atDestination = Vector3::Distance(a.position, *a.destination) <= a.params.stoppingDistance;
            const bool atPathEnd = Vector3::Distance(a.position, crowd->PathEnd(a.crowdIndex)) <= kArrivalSlack;
            if (crowd->PathComplete(a.crowdIndex) && (atDestination || atPathEnd)) {
                a.arrived = true;
                crowd->Stand(a.crowdIndex);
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

    w.agents.ForEach([&](Agent& a) { a.crowdIndex = -1; });
    w.crowd.reset();
    w.mesh = std::move(fresh);
    w.settings = settings;
    ++w.meshVersion;
    w.changedAt.clear();
    w.replans.clear();
    for (auto& [obstacle, pieces] : carved) {
        obstacle->pieces = std::move(pieces);
    }
    w.crowd = std::make_unique<Crowd>(*w.mesh, settings.maxAgents);
    w.agents.ForEach([&](Agent& a) {
        a.velocity = {};
        w.Seat(a, a.position);
    });
}

void NavWorld::Clear() {
    Impl& w = *impl_;
    w.crowd.reset();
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
    if (w.agents.Size() >= static_cast<std::size_t>(kMaxCrowdAgents)) {
        throw InvalidOperationError("The navigation crowd is full: " + std::to_string(kMaxCrowdAgents) + " agents.");
    }
    Agent agent;
    agent.params = params;
    agent.position = position;
    const AgentId id{w.agents.Insert(std::move(agent))};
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
    a.params = params;
    if (a.crowdIndex >= 0) {
        w.crowd->SetParams(a.crowdIndex, ToCrowd(params));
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
    w.crowd->Step(dt);
    w.agents.ForEach([&](Agent& a) {
        if (a.crowdIndex >= 0) {
            w.AfterStep(a);
        }
    });
}

}  // namespace engine
